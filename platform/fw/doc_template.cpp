/*
 * Creates the one document and its frame on the first OpenDocumentFile and reuses both on later
 * calls, which only start the document anew. The template owns the two objects, and
 * OnFrameDestroyed releases them, after which the next call creates a new pair.
 */
#include "platform/fw/doc_template.h"

#include "platform/fw/message_box.h"
#include "platform/fw/win_app.h"

namespace {

template <class T>
std::unique_ptr<T> Create(const CRuntimeClass* runtimeClass) {
  std::unique_ptr<CObject> object = runtimeClass != nullptr ? runtimeClass->CreateObject() : nullptr;
  // An object of the wrong type is still owned here and is deleted on return; ownership moves only
  // after the check.
  if (dynamic_cast<T*>(object.get()) == nullptr) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

}  // namespace

// Parts are counted from 0 and separated by newlines: index 1 of "Frame\nDoc\nType" starts at 6
// and ends before the newline at 9, giving "Doc". Too few parts give an empty string.
std::wstring DocumentStringPart(const std::wstring& documentString, int index) {
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = documentString.find(L'\n', start);
    if (start == std::wstring::npos) return {};
    ++start;
  }
  return documentString.substr(start, documentString.find(L'\n', start) - start);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pFrame != nullptr) m_pFrame->DestroyWindow();
  m_pFrame.reset();
  m_pDocument.reset();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(BOOL bMakeVisible) {
  const bool first = m_pDocument == nullptr;
  if (first) {
    std::unique_ptr<CDocument> document = Create<CDocument>(m_pDocClass);
    std::unique_ptr<CFrameWnd> frame = Create<CFrameWnd>(m_pFrameClass);
    if (document == nullptr || frame == nullptr) return nullptr;
    document->m_pDocTemplate = this;
    CCreateContext context{m_pViewClass, document.get()};
    // The locals own both objects until this succeeds, so a failure leaves the members null and a
    // later call can try again.
    if (!frame->LoadFrame(m_nIDResource, &context)) {
      AfxMessageBox(L"Failed to create empty document.");
      return nullptr;  // the frame's window is gone; its view and the document go with the objects
    }
    m_pDocument = std::move(document);
    m_pFrame = std::move(frame);
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == nullptr) app->m_pMainWnd = m_pFrame.get();
  }
  // Set before OnNewDocument, so that a title chosen there is not overwritten.
  m_pDocument->SetTitle(DocumentStringPart(AfxGetResourceSource().LoadString(m_nIDResource), 1));
  if (!m_pDocument->OnNewDocument()) {
    // Only a frame made by this call is destroyed; one from an earlier call stays open.
    if (first) m_pFrame->DestroyWindow();
    return nullptr;
  }
  m_pFrame->InitialUpdateFrame(m_pDocument.get(), bMakeVisible);
  return m_pDocument.get();
}

void CSingleDocTemplate::OnFrameDestroyed(CFrameWnd* pFrame) {
  // A frame that failed in LoadFrame was never stored in m_pFrame, so it is ignored here.
  if (pFrame != m_pFrame.get()) return;
  m_pFrame.reset();
  m_pDocument.reset();
}
