/*
 * Stands between the window system and the game session. Timer ticks and key commands go into the
 * session, its finished frame comes back in OnDraw, and the session asks this view for the client
 * size, the clock and the tilt. OnInitialUpdate attaches the view before the timer starts, and the
 * destructor detaches it. The closing save is made once, guarded by m_bClosed.
 */
#include "shell/dropwheel_view.h"

#include <array>
#include <utility>

#include "platform/win/desktop.h"
#include "platform/win/native_screen.h"
#include "platform/win/tick_count.h"
#include "platform/win/timers.h"
#include "shell/command_ids.h"
#include "shell/dropwheel_app.h"
#include "shell/program_run.h"
#include "shell/save_retry_dialogue.h"

// The session lives in the document, which outlives the view, so it must let go of this window
// before the window is gone.
CDropwheelView::~CDropwheelView() {
  if (CDropwheelDoc* doc = GetDocument(); doc != nullptr) doc->Session().DetachWindow();
}

bool CDropwheelView::SaveAtClose(bool mayAsk) {
  CDropwheelDoc* doc = GetDocument();
  if (m_bClosed || doc == nullptr) return true;
  // Set before the save, so that a second call, even one made while the retry dialogue is up,
  // returns at once. True from such a call means nothing is left to do here, not that the save
  // succeeded.
  m_bClosed = true;
  return SaveWithRetryDialogue(doc->Session(), mayAsk);
}

// Saves without asking and without setting m_bClosed, so the save at close still takes place.
bool CDropwheelView::KeepGame() {
  CDropwheelDoc* doc = GetDocument();
  if (m_bClosed || doc == nullptr) return true;
  return SaveWithRetryDialogue(doc->Session(), false);
}

void CDropwheelView::OnDestroy() {
  // ExitInstance later turns this flag into exit code 1.
  if (!SaveAtClose(true)) theApp.ThisRun().m_bGameLost = true;
}

const CRuntimeClass* CDropwheelView::GetRuntimeClass() const {
  return RuntimeClassOf<CDropwheelView>("CDropwheelView");
}

// Makes one command entry for each row of GameKeys, with the row number as the handler's template
// argument: row 0 is handled by OnKeyCommand<0>. A row added to GameKeys gets its entry with no
// change here.
template <std::size_t... Rows>
constexpr auto CDropwheelView::KeyCommandEntries(std::index_sequence<Rows...>) {
  return std::array{::OnCommand<&CDropwheelView::OnKeyCommand<Rows>>(GameKeys[Rows].command)...};
}

const MessageMap* CDropwheelView::GetMessageMap() const {
  static constexpr std::array messages{
      OnMessage<&CDropwheelView::OnTimer>(WM_TIMER),
      OnMessage<&CDropwheelView::OnEraseBkgnd>(WM_ERASEBKGND),
      OnMessage<&CDropwheelView::OnDestroy>(WM_DESTROY),
      OnMessage<&CDropwheelView::OnKeyDown>(WM_KEYDOWN),
      OnMessage<&CDropwheelView::OnLButtonDown>(WM_LBUTTONDOWN),
      OnMessage<&CDropwheelView::OnMouseMove>(WM_MOUSEMOVE),
      OnMessage<&CDropwheelView::OnLButtonUp>(WM_LBUTTONUP),
  };
  static constexpr auto keys = KeyCommandEntries(std::make_index_sequence<GameKeys.size()>());
  // Joins the two lists at compile time into the one array the map is built from, window messages
  // first, then key commands. Its size is the sum of both, so each slot is filled.
  static constexpr auto entries = [] {
    std::array<MessageMapEntry, messages.size() + keys.size()> all{};
    std::size_t at = 0;
    for (const MessageMapEntry& entry : messages) all[at++] = entry;
    for (const MessageMapEntry& entry : keys) all[at++] = entry;
    return all;
  }();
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
  CDeviceBridge& bridge = theApp.ThisRun().m_bridge;
  // One pointer stands for both devices: if either the tilt sensor or the wheel hook is missing it
  // stays null, and HasTiltSource then says no.
  m_pBridge = bridge.m_hTilt != 0 && bridge.m_hookResult != 0 ? &bridge : nullptr;
  if (CDropwheelDoc* doc = GetDocument(); doc != nullptr) {
    // Attached first, because the initial update asks the window about its devices. The timer is
    // set last, so that the first tick finds the session ready.
    doc->Session().AttachWindow(*this);
    doc->Session().InitialUpdate();
  }
  SetTimer(ID_VIEW_TIMER, VIEW_TIMER_PERIOD_MS, nullptr);
  // The ticks that will find nothing to do need not wake the program: it runs them when it wakes.
  SetTimerQuietFirings(m_hWnd, ID_VIEW_TIMER, [this] {
    CDropwheelDoc* doc = GetDocument();
    // Without a document no tick is promised to be quiet.
    return doc != nullptr ? doc->Session().QuietTicksAhead() : 0;
  });
}

// Only copies: the frame was composed earlier, in the session's back buffer, so painting again
// does not move the game on. The size is the one the frame was laid out for.
void CDropwheelView::OnDraw(CDC* pDC) {
  const CDropwheelDoc* doc = GetDocument();
  if (doc == nullptr) return;
  const FrameComposer& frame = doc->Session().Frame();
  const ScreenLayout& layout = frame.Layout();
  pDC->BitBlt(0, 0, layout.clientWidth, layout.clientHeight, &frame.BackBuffer().m_dc, 0, 0, SRCCOPY);
}

void CDropwheelView::OnTimer(UINT_PTR) {
  if (CDropwheelDoc* doc = GetDocument(); doc != nullptr) doc->Session().Tick();
}

BOOL CDropwheelView::OnEraseBkgnd(CDC*) { return 0; }

void CDropwheelView::OnKeyDown(UINT, UINT, UINT) { Default(); }

// Every way of giving a command ends here, so the recording holds each as the key it stands for.
void CDropwheelView::Press(GameKeyId key) {
  if (CDropwheelDoc* doc = GetDocument(); doc != nullptr) doc->Session().Press(key);
}

ClientSize CDropwheelView::ClientSizeNow() {
  RECT client;
  GetClientRect(&client);
  return ClientSize{client.right - client.left, client.bottom - client.top};
}

// Without the erase flag: OnEraseBkgnd paints nothing, so asking for it would only cost a call.
void CDropwheelView::Invalidate() { CWnd::Invalidate(FALSE); }

bool CDropwheelView::IsFrameForeground() { return GetForegroundWindow() == ::GetParent(m_hWnd); }

// The 32-bit millisecond count wraps to 0 after about 49.7 days, which does not matter for a seed.
uint32_t CDropwheelView::Clock() { return GetTickCount(); }

void CDropwheelView::KeepScreenOn(bool on) {
  if (NativeScreen* screen = GetNativeScreen(); screen != nullptr) screen->KeepScreenOn(on);
}

void CDropwheelView::PlayCue(SoundCue cue) { theApp.ThisRun().m_sound.Play(cue); }

// Needs m_pBridge to be set. Besides returning the tilt it refreshes m_bTiltSource: a tilt other
// than zero counts as a source even when the sample names none, while a level reading with no name
// does not.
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
