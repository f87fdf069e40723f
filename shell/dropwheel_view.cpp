#include "shell/dropwheel_view.h"

#include <array>

#include "persist/save_file.h"
#include "persist/saved_game.h"
#include "platform/win/tick_count.h"
#include "res/resources.h"
#include "shell/command_ids.h"
#include "shell/dropwheel_app.h"

CDropwheelView::CDropwheelView()
    : m_frame(
          [this] {
            RECT client;
            GetClientRect(&client);
            return ClientSize{client.right - client.left, client.bottom - client.top};
          },
          &FindBitmapResource),
      m_game(*this, theApp) {}

CDropwheelView::~CDropwheelView() {
  CDropwheelDoc* doc = GetDocument();
  if (doc != nullptr && (doc->m_state == GAME_RUNNING || doc->m_state == GAME_PAUSED)) {
    WriteSavedGame(doc->m_savePath, SavedGameOf(m_game, g_board));
  }
}

const CRuntimeClass* CDropwheelView::GetRuntimeClass() const {
  return RuntimeClassOf<CDropwheelView>("CDropwheelView");
}

const MessageMap* CDropwheelView::GetMessageMap() const {
  static constexpr std::array entries{
      OnMessage<&CDropwheelView::OnTimer>(WM_TIMER),          OnMessage<&CDropwheelView::OnEraseBkgnd>(WM_ERASEBKGND),
      OnMessage<&CDropwheelView::OnKeyDown>(WM_KEYDOWN),      ::OnCommand<&CDropwheelView::OnCmdLeft>(ID_CMD_LEFT),
      ::OnCommand<&CDropwheelView::OnCmdRight>(ID_CMD_RIGHT), ::OnCommand<&CDropwheelView::OnCmdDown>(ID_CMD_DOWN),
      ::OnCommand<&CDropwheelView::OnCmdEnter>(ID_CMD_ENTER), ::OnCommand<&CDropwheelView::OnCmdRotate>(ID_CMD_ROTATE),
  };
  static const MessageMap map{CView::GetMessageMap(), entries};
  return &map;
}

CDropwheelDoc* CDropwheelView::GetDocument() const { return static_cast<CDropwheelDoc*>(m_pDocument); }

BOOL CDropwheelView::PreCreateWindow(CREATESTRUCTW& cs) { return CView::PreCreateWindow(cs); }

void CDropwheelView::OnInitialUpdate() {
  if (CWnd* frame = GetParent(); frame != nullptr) {
    frame->EnableWindow(FALSE);
    frame->EnableWindow(TRUE);
  }
  m_frame.InitialSetup();
  m_pApp = &theApp;
  const CDeviceBridge& bridge = theApp.m_bridge;
  m_pBridge = bridge.m_hTilt != 0 && bridge.m_hookResult != 0 ? &theApp.m_bridge : nullptr;
  m_frame.RedrawAll(State());
  m_game.m_random.Seed(GetTickCount());
  CDropwheelDoc* doc = GetDocument();
  if (doc != nullptr && doc->m_state == GAME_UNINIT) {
    doc->m_state = ReadSavedGame(doc->m_savePath, m_game, g_board).state;
  }
  SetTimer(ID_VIEW_TIMER, VIEW_TIMER_PERIOD_MS, nullptr);
}

void CDropwheelView::OnDraw(CDC* pDC) {
  const ScreenLayout layout = m_frame.Layout();
  pDC->BitBlt(0, 0, layout.clientWidth, layout.clientHeight, &m_frame.BackBuffer().m_dc, 0, 0, SRCCOPY);
}

void CDropwheelView::OnTimer(UINT_PTR) { m_game.OnTimer(); }

BOOL CDropwheelView::OnEraseBkgnd(CDC*) { return 0; }

void CDropwheelView::OnKeyDown(UINT, UINT, UINT) { Default(); }

void CDropwheelView::OnCmdLeft() { m_game.OnCmdLeft(); }
void CDropwheelView::OnCmdRight() { m_game.OnCmdRight(); }
void CDropwheelView::OnCmdDown() { m_game.OnCmdDown(); }
void CDropwheelView::OnCmdEnter() { m_game.OnCmdEnter(); }
void CDropwheelView::OnCmdRotate() { m_game.OnCmdRotate(); }

int32_t& CDropwheelView::State() {
  CDropwheelDoc* doc = GetDocument();
  return doc != nullptr ? doc->m_state : m_noState;
}

void CDropwheelView::RedrawAll() { m_frame.RedrawAll(State()); }
void CDropwheelView::DrawBoard() { m_frame.DrawBoard(); }
void CDropwheelView::DrawNextPiece(const Piece& piece) { m_frame.DrawNextPiece(piece); }
void CDropwheelView::DrawPanel() { m_frame.DrawPanel(m_game.m_level, m_game.m_score); }

void CDropwheelView::DrawMessage(const wchar_t* text, TextColour colour, const TextRect& rect) {
  m_frame.DrawMessage(text, colour, RECT{rect.left, rect.top, rect.right, rect.bottom});
}

// Without the erase flag: OnEraseBkgnd paints nothing, so asking for it would only cost a call.
void CDropwheelView::Invalidate() { CWnd::Invalidate(FALSE); }

bool CDropwheelView::IsFrameForeground() { return GetForegroundWindow() == ::GetParent(m_hWnd); }

int32_t CDropwheelView::ClientWidth() { return m_frame.Layout().clientWidth; }
int32_t CDropwheelView::ClientHeight() { return m_frame.Layout().clientHeight; }
bool CDropwheelView::IsLandscape() { return m_frame.Layout().landscape != 0; }
bool CDropwheelView::HasBridge() { return m_pBridge != nullptr; }

TiltSample CDropwheelView::ReadSensor() {
  SensorSample sample{};
  m_pBridge->ReadSensor(&sample);
  return {sample.portraitTilt, sample.landscapeTilt};
}
