#pragma once

#include <memory>

#include "platform/fw/message_map.h"

class CObject;

// A class that can be made by name at run time.
struct CRuntimeClass {
  const char* m_lpszClassName;
  std::unique_ptr<CObject> (*m_pfnCreateObject)();

  std::unique_ptr<CObject> CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const { return nullptr; }
};

// The run-time class of a default-constructible class T.
template <class T>
const CRuntimeClass* RuntimeClassOf(const char* name) {
  static const CRuntimeClass runtimeClass{name, [] { return std::unique_ptr<CObject>(new T); }};
  return &runtimeClass;
}

// Something that commands can be routed to: it looks a command up in its class's message map and
// then in the maps of its base classes.
class CCmdTarget : public CObject {
 public:
  virtual const MessageMap* GetMessageMap() const;
  // True when a map of this object's handled the command.
  virtual BOOL OnCmdMsg(UINT nID);

 protected:
  // The first entry for (message, id) along the chain of maps, or null.
  const MessageMapEntry* FindEntry(UINT message, UINT id) const;
};
