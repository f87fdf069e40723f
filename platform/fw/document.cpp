/*
 * Empties the contents for a new document and keeps the unowned view pointers.
 */
#include "platform/fw/document.h"

#include <algorithm>

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  return TRUE;
}

void CDocument::AddView(CView* pView) { m_viewList.push_back(pView); }

void CDocument::RemoveView(CView* pView) { std::erase(m_viewList, pView); }
