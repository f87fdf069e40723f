#pragma once

#include <string>
#include <vector>

#include "platform/fw/cmd_target.h"

class CView;
class CSingleDocTemplate;

// A document: what its views show. It knows its views and the template that made it.
class CDocument : public CCmdTarget {
 public:
  // The framework's part of a new document: its contents go and it is not modified.
  virtual BOOL OnNewDocument();
  virtual void DeleteContents() {}

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  const std::vector<CView*>& Views() const { return m_viewList; }
  void SetTitle(const std::wstring& title) { m_strTitle = title; }
  const std::wstring& GetTitle() const { return m_strTitle; }

  CSingleDocTemplate* m_pDocTemplate = nullptr;

 private:
  std::vector<CView*> m_viewList;
  std::wstring m_strTitle;
};
