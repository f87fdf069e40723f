#include "shell/dropwheel_view.h"

#include <array>
#include <optional>

#include "persist/save_file.h"
#include "persist/saved_game.h"
#include "platform/win/desktop.h"
#include "platform/win/native_screen.h"
#include "platform/win/tick_count.h"
#include "platform/win/timers.h"
#include "res/resources.h"
#include "shell/command_ids.h"
#include "shell/dropwheel_app.h"
#include "shell/save_retry_dialogue.h"

CDropwheelView::CDropwheelView()
    : FrameHost(RecordingClientSizeReader(
                    [this] {
                      RECT client;
                      GetClientRect(&client);
                      return ClientSize{client.right - client.left, client.bottom - client.top};
                    },
                    theApp.m_recorder),
                &FindBitmapResource),
      m_recordingHost(*this, theApp.m_recorder),
      m_game(m_recordingHost, theApp) {}

bool CDropwheelView::SaveAtClose(bool mayAsk) {
  CDropwheelDoc* doc = GetDocument();
  if (m_bClosed || doc == nullptr) return true;
  m_bClosed = true;
  return SaveWithRetryDialogue(*doc, SavedGameOfDocument(*doc), mayAsk);
}

bool CDropwheelView::KeepGame() {
  CDropwheelDoc* doc = GetDocument();
  if (m_bClosed || doc == nullptr) return true;
  return SaveWithRetryDialogue(*doc, SavedGameOfDocument(*doc), false);
}

SavedGame CDropwheelView::SavedGameOfDocument(const CDropwheelDoc& doc) const {
  SavedGame game = SavedGameOf(m_game, g_board);
  game.versionMajor = doc.m_versionMajor;
  game.versionMinor = doc.m_versionMinor;
  return game;
}

void CDropwheelView::OnDestroy() {
  if (!SaveAtClose(true)) theApp.m_bGameLost = true;
}

const CRuntimeClass* CDropwheelView::GetRuntimeClass() const {
  return RuntimeClassOf<CDropwheelView>("CDropwheelView");
}

const MessageMap* CDropwheelView::GetMessageMap() const {
  static constexpr std::array entries{
      OnMessage<&CDropwheelView::OnTimer>(WM_TIMER),
      OnMessage<&CDropwheelView::OnEraseBkgnd>(WM_ERASEBKGND),
      OnMessage<&CDropwheelView::OnDestroy>(WM_DESTROY),
      OnMessage<&CDropwheelView::OnKeyDown>(WM_KEYDOWN),
      ::OnCommand<&CDropwheelView::OnCmdLeft>(ID_CMD_LEFT),
      ::OnCommand<&CDropwheelView::OnCmdRight>(ID_CMD_RIGHT),
      ::OnCommand<&CDropwheelView::OnCmdDown>(ID_CMD_DOWN),
      ::OnCommand<&CDropwheelView::OnCmdEnter>(ID_CMD_ENTER),
      ::OnCommand<&CDropwheelView::OnCmdRotate>(ID_CMD_ROTATE),
      ::OnCommand<&CDropwheelView::OnCmdPause>(ID_CMD_PAUSE),
      OnMessage<&CDropwheelView::OnLButtonDown>(WM_LBUTTONDOWN),
      OnMessage<&CDropwheelView::OnMouseMove>(WM_MOUSEMOVE),
      OnMessage<&CDropwheelView::OnLButtonUp>(WM_LBUTTONUP),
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
  const CDeviceBridge& bridge = theApp.m_bridge;
  m_pBridge = bridge.m_hTilt != 0 && bridge.m_hookResult != 0 ? &theApp.m_bridge : nullptr;
  m_frame.RedrawAll(State());
  const DWORD clock = GetTickCount();
  m_game.m_random.Seed(clock);
  theApp.m_recorder.Seeded(m_pBridge != nullptr, clock);
  CDropwheelDoc* doc = GetDocument();
  if (doc != nullptr && doc->m_state == GAME_UNINIT) {
    const SavedGameRead read = ReadSavedGame(doc->m_savePath, m_game, g_board);
    doc->m_state = read.state;
    // A file that is there but cannot be read, or holds a damaged record, may hold a game: it is
    // kept, never replaced unseen.
    if (const std::error_code unread = UnreadableReason(read); unread && doc->m_savePath.IsSet()) {
      doc->NoteUnreadGame(unread);
    }
    theApp.m_recorder.Started(
        doc->m_state == GAME_RESUMABLE ? std::optional(EncodeSavedGame(SavedGameOf(m_game, g_board))) : std::nullopt);
  }
  SetTimer(ID_VIEW_TIMER, VIEW_TIMER_PERIOD_MS, nullptr);
  // The ticks that will find nothing to do need not wake the program: it runs them when it wakes.
  SetTimerQuietFirings(m_hWnd, ID_VIEW_TIMER, [this] { return m_game.QuietTicksAhead(); });
}

void CDropwheelView::OnDraw(CDC* pDC) {
  const ScreenLayout& layout = m_frame.Layout();
  pDC->BitBlt(0, 0, layout.clientWidth, layout.clientHeight, &m_frame.BackBuffer().m_dc, 0, 0, SRCCOPY);
}

void CDropwheelView::OnTimer(UINT_PTR) {
  const int32_t before = State();
  m_game.OnTimer();
  theApp.m_recorder.Tick();
  // The tick on which the next piece could not enter: the game's end reaches the document here.
  if (before != GAME_OVER && State() == GAME_OVER && GetDocument() != nullptr) {
    GetDocument()->OnGameOver(m_game.m_score, m_game.m_level);
  }
  // Tilt plays without a touch: the screen must not go dark while a game runs.
  if (NativeScreen* screen = GetNativeScreen(); screen != nullptr) {
    screen->KeepScreenOn(State() == GAME_RUNNING || State() == GAME_NEW);
  }
}

BOOL CDropwheelView::OnEraseBkgnd(CDC*) { return 0; }

void CDropwheelView::OnKeyDown(UINT, UINT, UINT) { Default(); }

// Every way of giving a command ends here, so the recording holds each as the key it stands for.
void CDropwheelView::OnCmdLeft() {
  theApp.m_recorder.Key("left");
  m_game.OnCmdLeft();
}
void CDropwheelView::OnCmdRight() {
  theApp.m_recorder.Key("right");
  m_game.OnCmdRight();
}
void CDropwheelView::OnCmdDown() {
  theApp.m_recorder.Key("down");
  m_game.OnCmdDown();
}
void CDropwheelView::OnCmdEnter() {
  theApp.m_recorder.Key("enter");
  m_game.OnCmdEnter();
}
void CDropwheelView::OnCmdRotate() {
  theApp.m_recorder.Key("up");
  m_game.OnCmdRotate();
}
void CDropwheelView::OnCmdPause() {
  theApp.m_recorder.Key("pause");
  m_game.OnCmdPause();
}

int32_t& CDropwheelView::State() {
  CDropwheelDoc* doc = GetDocument();
  return doc != nullptr ? doc->m_state : m_noState;
}

// Without the erase flag: OnEraseBkgnd paints nothing, so asking for it would only cost a call.
void CDropwheelView::Invalidate() { CWnd::Invalidate(FALSE); }

bool CDropwheelView::IsFrameForeground() { return GetForegroundWindow() == ::GetParent(m_hWnd); }

bool CDropwheelView::HasBridge() { return m_pBridge != nullptr; }

void CDropwheelView::PlayCue(SoundCue cue) { theApp.m_sound.Play(cue); }

TiltSample CDropwheelView::ReadSensor() {
  SensorSample sample{};
  m_pBridge->ReadSensor(&sample);
  m_bTiltSource = NamesTiltSource(sample) || sample.portraitTilt != 0 || sample.landscapeTilt != 0;
  return {sample.portraitTilt, sample.landscapeTilt};
}

// What the tick's last reading said; while that was none, the sensor is asked again, since a
// gamepad may have been plugged in since.
bool CDropwheelView::HasTiltSource() {
  if (m_pBridge == nullptr) return false;
  if (!m_bTiltSource) ReadSensor();
  return m_bTiltSource;
}
