/*
 * Assembles the main window: the base class's creation first, then the soft-key bar, the key
 * tables and the devices, with a failure of the base or of the bar giving up the window. One
 * control map feeds both the accelerators and the soft keys, so SetControls replaces the two
 * together and they stay in step. It runs at creation with the chosen preferences and can be
 * called again with another map.
 */
#include "shell/main_frame.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/win/gamepad_buttons.h"
#include "res/resource_tables.h"
#include "shell/dropwheel_app.h"
#include "shell/program_resources.h"
#include "shell/program_run.h"

const CRuntimeClass* CMainFrame::GetRuntimeClass() const { return RuntimeClassOf<CMainFrame>("CMainFrame"); }

const MessageMap* CMainFrame::GetMessageMap() const {
  static constexpr std::array entries{OnMessage<&CMainFrame::OnCreate>(WM_CREATE),
                                      OnMessage<&CMainFrame::OnInitMenuPopup>(WM_INITMENUPOPUP)};
  // The map is returned by address, so both it and the entries it is built on are static and
  // outlive the call.
  static const MessageMap map{CFrameWnd::GetMessageMap(), entries};
  return &map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs) { return CFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE; }

int CMainFrame::OnCreate(CREATESTRUCTW* lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndCommandBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800) ||
      !m_wndCommandBar.InsertMenuBar(IDR_MAINFRAME, 0xFFFF) || !m_wndCommandBar.AddAdornments(0)) {
    return -1;
  }
  m_wndCommandBar.SetBarStyle(m_wndCommandBar.GetBarStyle() | CBRS_SIZE_FIXED);
  // Follows the bar's creation, because SetControls also hands the bar its soft keys' presses.
  SetControls(theApp.ThisRun().m_settings.Chosen().controls);
  CDeviceBridge& bridge = static_cast<CDropwheelApp*>(AfxGetApp())->ThisRun().m_bridge;
  bridge.DoCommand(BRIDGE_OPEN_TILT, nullptr, nullptr);
  bridge.DoCommand(BRIDGE_HOOK_WHEEL, m_hWnd, &OnNavWheel);
  return 0;
}

// The resources number a gamepad's buttons as the window layer does.
static_assert(pad_button::A == static_cast<int>(GamepadButton::A) &&
              pad_button::B == static_cast<int>(GamepadButton::B) &&
              pad_button::X == static_cast<int>(GamepadButton::X) &&
              pad_button::Y == static_cast<int>(GamepadButton::Y) &&
              pad_button::Back == static_cast<int>(GamepadButton::Back) &&
              pad_button::Start == static_cast<int>(GamepadButton::Start) &&
              pad_button::DpadUp == static_cast<int>(GamepadButton::DpadUp) &&
              pad_button::DpadDown == static_cast<int>(GamepadButton::DpadDown) &&
              pad_button::DpadLeft == static_cast<int>(GamepadButton::DpadLeft) &&
              pad_button::DpadRight == static_cast<int>(GamepadButton::DpadRight));

void CMainFrame::SetControls(const ControlMap& controls) {
  SetAccelerators(AcceleratorTableOf(AcceleratorsFor(controls)));
  std::vector<KeyPresses> softKeys;
  if (const MenuBarResource* bar = FindMenuBarResource(IDR_MAINFRAME); bar != nullptr) {
    for (const MenuBarButtonResource& button : bar->buttons) {
      // An entry is added for each bar button before a match is looked for, so that entry n
      // belongs to button n. Where only the second of two buttons has a game command, the first
      // keeps an empty entry; without it the second's keys would land on the first.
      KeyPresses& presses = softKeys.emplace_back();
      for (const ControlInfo& control : Controls) {
        if (control.command != button.command) continue;
        for (const uint16_t key : controls[control.id].keys) {
          if (key != NoKey) presses.keys.push_back(key);
        }
        for (const uint8_t pad : controls[control.id].buttons) {
          if (pad != NoButton) presses.padButtons.push_back(pad);
        }
      }
    }
  }
  m_wndCommandBar.SetSoftKeyPresses(std::move(softKeys));
}

void CMainFrame::OnInitMenuPopup() { theApp.ThisRun().m_sound.Play(SoundCue::Menu); }
