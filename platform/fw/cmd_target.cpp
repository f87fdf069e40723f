/*
 * Finds handlers by walking the chain of message maps from the object's own class towards its
 * bases, so a derived entry hides a base one.
 */
#include "platform/fw/cmd_target.h"

const MessageMap* CCmdTarget::GetMessageMap() const {
  static const MessageMap map{nullptr, {}};
  return &map;
}

const MessageMapEntry* CCmdTarget::FindEntry(UINT message, UINT id) const {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageMapEntry& entry : map->entries) {
      // The id counts only for WM_COMMAND.
      if (entry.message == message && (message != WM_COMMAND || entry.id == id)) return &entry;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID) {
  const MessageMapEntry* entry = FindEntry(WM_COMMAND, nID);
  if (entry == nullptr) return FALSE;
  entry->handler(*this, 0, 0);
  return TRUE;
}
