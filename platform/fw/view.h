#pragma once

#include "platform/fw/document.h"
#include "platform/fw/wnd.h"

class CDC;

// A view: a child window of the frame that shows its document. Commands are offered to the view
// first, then to its document.
class CView : public CWnd {
 public:
  // Leaves its document.
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  void SetDocument(CDocument* pDocument);

  // After every successful new document: the view prepares itself anew.
  virtual void OnInitialUpdate();
  virtual void OnDraw(CDC* pDC) = 0;

  BOOL OnCmdMsg(UINT nID) override;
  const MessageMap* GetMessageMap() const override;

 protected:
  void OnPaint();

  CDocument* m_pDocument = nullptr;
};
