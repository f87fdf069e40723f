#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/fw/accelerators.h"
#include "platform/fw/view.h"
#include "platform/fw/wnd.h"

class CControlBar;

// What the frame needs to make its view: the view's class and the document it shows.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
};

// Posted to the main frame by another start of the program (the one-instance rule).
inline constexpr UINT WM_RAISE_INSTANCE = 0x8000 + 1;

// The program's main window: a top-level window filling the screen, holding the view and the
// control bars. It translates the keys of its accelerator table into commands and routes every
// command to the active view (and its document), then to itself, then to the application.
class CFrameWnd : public CWnd {
 public:
  ~CFrameWnd() override;
  CFrameWnd() = default;

  // Loads the accelerator table nIDResource and creates the window; its creation makes the view
  // of pContext. FALSE when the window could not be created.
  BOOL LoadFrame(UINT nIDResource, CCreateContext* pContext);
  CView* GetActiveView() const { return m_pViewActive; }
  // Replaces the accelerator table that LoadFrame loaded.
  void SetAccelerators(std::vector<ACCEL> entries) { m_accelerators = CAcceleratorTable(std::move(entries)); }

  // The view's initial update, then the frame is shown when bMakeVisible is set.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  void RecalcLayout();

  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);

  BOOL OnCmdMsg(UINT nID) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  const MessageMap* GetMessageMap() const override;

 protected:
  int OnCreate(CREATESTRUCTW* lpCreateStruct);
  // Makes the view of the creation context as the frame's child; FALSE when that fails.
  virtual BOOL OnCreateClient(CREATESTRUCTW* lpcs, CCreateContext* pContext);
  void OnSize(UINT nType, int cx, int cy);
  void OnRaiseInstance();
  void PostNcDestroy() override;

 private:
  std::unique_ptr<CView> m_pView;
  CView* m_pViewActive = nullptr;
  CAcceleratorTable m_accelerators;
  std::vector<CControlBar*> m_controlBars;
  CCreateContext* m_pCreateContext = nullptr;
};
