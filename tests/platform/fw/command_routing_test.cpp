// Commands go to the active view, its document, the frame, the application and the framework's
// own maps, in this order; the first map with an entry handles it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/fw/doc_template.h"
#include "platform/fw/frame_wnd.h"
#include "platform/fw/win_app.h"

namespace {

// Each handler adds its own name, so the list shows who handled a command and also whether more
// than one did.
std::vector<std::string> g_handled;

// ForAll is in all four maps below and shows the order of asking; ForNobody is in none of them.
constexpr UINT ForView = 1001, ForDocument = 1002, ForFrame = 1003, ForApp = 1004, ForAll = 1005, ForNobody = 1006;

class TestDoc : public CDocument {
 public:
  const MessageMap* GetMessageMap() const override {
    static constexpr std::array entries{OnCommand<&TestDoc::Handle>(ForDocument), OnCommand<&TestDoc::Handle>(ForAll)};
    // The map names its base class's map first, so commands without an entry here can still be
    // looked up there. Map and entries are static because a pointer to the map is returned and
    // must outlive the call.
    static const MessageMap map{CDocument::GetMessageMap(), entries};
    return &map;
  }
  void Handle() { g_handled.push_back("document"); }
};

class TestView : public CView {
 public:
  void OnDraw(CDC*) override {}
  const MessageMap* GetMessageMap() const override {
    // The leading :: picks the global OnCommand even where a member of that name is in scope.
    static constexpr std::array entries{::OnCommand<&TestView::Handle>(ForView),
                                        ::OnCommand<&TestView::Handle>(ForAll)};
    static const MessageMap map{CView::GetMessageMap(), entries};
    return &map;
  }
  void Handle() { g_handled.push_back("view"); }
};

class TestFrame : public CFrameWnd {
 public:
  const MessageMap* GetMessageMap() const override {
    static constexpr std::array entries{::OnCommand<&TestFrame::Handle>(ForFrame),
                                        ::OnCommand<&TestFrame::Handle>(ForAll)};
    static const MessageMap map{CFrameWnd::GetMessageMap(), entries};
    return &map;
  }
  void Handle() { g_handled.push_back("frame"); }
};

class TestApp : public CWinApp {
 public:
  const MessageMap* GetMessageMap() const override {
    static constexpr std::array entries{OnCommand<&TestApp::Handle>(ForApp), OnCommand<&TestApp::Handle>(ForAll)};
    static const MessageMap map{CWinApp::GetMessageMap(), entries};
    return &map;
  }
  void Handle() { g_handled.push_back("application"); }
};

TEST(CommandRoutingTest, EachCommandReachesTheFirstMapThatHasIt) {
  TestApp app;
  // The template ties the three classes together; the shell command then creates the document,
  // frame and view, which the assertions confirm before any command is sent.
  app.AddDocTemplate(std::make_unique<CSingleDocTemplate>(128, RuntimeClassOf<TestDoc>("TestDoc"),
                                                          RuntimeClassOf<TestFrame>("TestFrame"),
                                                          RuntimeClassOf<TestView>("TestView")));
  CCommandLineInfo info;
  ASSERT_TRUE(app.ProcessShellCommand(info));
  CFrameWnd* frame = app.DocTemplate()->Frame();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->GetActiveView(), nullptr);

  const std::pair<UINT, const char*> cases[] = {
      {ForView, "view"}, {ForDocument, "document"}, {ForFrame, "frame"}, {ForApp, "application"}, {ForAll, "view"}};
  for (const auto& [command, handler] : cases) {
    g_handled.clear();
    frame->SendMessage(WM_COMMAND, command);
    // Comparing with a list of one name also fails if the command went on to a second map. ForAll
    // gives just "view", the first asked.
    EXPECT_EQ(g_handled, std::vector<std::string>{handler}) << command;
  }
  g_handled.clear();
  // OnCmdMsg is called directly because its result tells whether any map had the command.
  EXPECT_FALSE(frame->OnCmdMsg(ForNobody));
  EXPECT_TRUE(g_handled.empty());

  // Exit is the framework's own: it closes the main window, which ends the document and the loop.
  frame->SendMessage(WM_COMMAND, ID_APP_EXIT);
  // The window was closed before the loop started, so Run must find its end already waiting and
  // return 0.
  EXPECT_EQ(app.Run(), 0);
  // Once the window is gone the template must hold null, not pointers to destroyed objects.
  EXPECT_EQ(app.DocTemplate()->Frame(), nullptr);
  EXPECT_EQ(app.DocTemplate()->Document(), nullptr);
}

}  // namespace
