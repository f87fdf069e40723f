#pragma once

#include <memory>

#include "platform/fw/document.h"
#include "platform/fw/frame_wnd.h"

// The single-document template: one document, one frame and one view, made from their run-time
// classes. The resource id names the frame's accelerator table and the document string.
class CSingleDocTemplate : public CCmdTarget {
 public:
  CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                     const CRuntimeClass* pViewClass);
  ~CSingleDocTemplate() override;

  // A new document. The first time: the document, then the frame (whose creation makes the
  // view), then the document's OnNewDocument and the view's initial update; later, the same
  // document's OnNewDocument and, when it agrees, the initial update again. Null when something
  // failed; a failure at the first time leaves nothing behind.
  CDocument* OpenDocumentFile(BOOL bMakeVisible = TRUE);

  // The frame's window is gone: the frame object goes (with its view), then the document.
  void OnFrameDestroyed(CFrameWnd* pFrame);

  CFrameWnd* Frame() const { return m_pFrame.get(); }
  CDocument* Document() const { return m_pDocument.get(); }

 private:
  UINT m_nIDResource;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  std::unique_ptr<CDocument> m_pDocument;
  std::unique_ptr<CFrameWnd> m_pFrame;
};

// The document string's part index (0: the window title, 1: the new document's name).
std::wstring DocumentStringPart(const std::wstring& documentString, int index);
