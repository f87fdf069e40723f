#pragma once

#include <memory>
#include <string>

#include "platform/fw/cmd_target.h"
#include "platform/fw/doc_template.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_messages.h"

inline constexpr UINT ID_FILE_NEW = 0xE100;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_APP_ABOUT = 0xE140;
inline constexpr UINT ID_APP_EXIT = 0xE141;
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;

class CFrameWnd;

// What the command line asks for. The program's normal start asks for a new document.
struct CCommandLineInfo {
  enum class Command { FileNew, FileNothing };
  Command m_nShellCommand = Command::FileNew;
};

// The application: one per process, made during static construction. It owns the document
// template, runs the message loop and answers New, Open and Exit.
class CWinApp : public CCmdTarget {
 public:
  // Without a name the application takes it from string resource 57344 when it starts.
  explicit CWinApp(const wchar_t* lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  // The message loop, until WM_QUIT; then ExitInstance. Returns the exit status.
  virtual int Run();
  virtual int ExitInstance();
  // The process is ending while the message loop runs, without the loop's say (a library called
  // exit(), as Xlib does when the display goes away): the last chance to keep the user's work.
  // Nothing can be shown any more.
  virtual void OnAbruptExit() {}
  // The program may be ended without a close (a browser page hidden or left): keep what the close
  // would keep, and go on.
  virtual void OnLeaving() {}
  // Key translation at the main frame for messages meant for it or its children.
  virtual BOOL PreTranslateMessage(MSG* pMsg);

  void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate);
  CSingleDocTemplate* DocTemplate() const { return m_pDocTemplate.get(); }
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

  // A frame's window is gone: the main window's end ends the loop.
  void OnFrameDestroyed(CFrameWnd* pFrame);

  const MessageMap* GetMessageMap() const override;

  CWnd* m_pMainWnd = nullptr;
  std::wstring m_pszAppName;

  void OnFileNew();
  void OnFileOpen();
  void OnAppExit();

 private:
  std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
