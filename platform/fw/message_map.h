#pragma once

#include <span>
#include <type_traits>

#include "platform/win/desktop.h"
#include "platform/win/window_messages.h"

class CCmdTarget;
class CDC;

// A class's message map: entries for window messages and for commands (WM_COMMAND with an id),
// and the map of its base class, which is searched next.
struct MessageMapEntry {
  UINT message;
  UINT id;  // the command id of a WM_COMMAND entry
  LRESULT (*handler)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);
};

struct MessageMap {
  const MessageMap* base;
  std::span<const MessageMapEntry> entries;
};

namespace message_map_detail {

template <class F>
struct MemberOf;
template <class T, class R, class... A>
struct MemberOf<R (T::*)(A...)> {
  using Class = T;
};

// Calls the handler with the arguments its signature asks for, unpacked from the message.
template <auto Handler>
LRESULT Invoke(CCmdTarget& target, WPARAM wParam, LPARAM lParam) {
  using F = decltype(Handler);
  using C = typename MemberOf<F>::Class;
  C& object = static_cast<C&>(target);
  if constexpr (std::is_same_v<F, void (C::*)()>) {
    (object.*Handler)();
    return 0;
  } else if constexpr (std::is_same_v<F, void (C::*)(UINT_PTR)>) {
    (object.*Handler)(wParam);
    return 0;
  } else if constexpr (std::is_same_v<F, BOOL (C::*)(CDC*)>) {
    return (object.*Handler)(reinterpret_cast<CDC*>(wParam));
  } else if constexpr (std::is_same_v<F, int (C::*)(CREATESTRUCTW*)>) {
    return (object.*Handler)(reinterpret_cast<CREATESTRUCTW*>(lParam));
  } else if constexpr (std::is_same_v<F, void (C::*)(UINT, UINT, UINT)>) {
    (object.*Handler)(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF), static_cast<UINT>(lParam >> 16));
    return 0;
  } else if constexpr (std::is_same_v<F, void (C::*)(UINT, int, int)>) {
    (object.*Handler)(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return 0;
  } else {
    static_assert(sizeof(F) == 0, "no message-map signature matches this handler");
  }
}

}  // namespace message_map_detail

// An entry for a window message; the handler's signature decides how the message is unpacked:
// void(), void(UINT_PTR) for WM_TIMER, BOOL(CDC*) for WM_ERASEBKGND, int(CREATESTRUCTW*) for
// WM_CREATE, void(UINT, UINT, UINT) for key messages and void(UINT, int, int) for WM_SIZE and
// mouse messages.
template <auto Handler>
constexpr MessageMapEntry OnMessage(UINT message) {
  return {message, 0, &message_map_detail::Invoke<Handler>};
}

// An entry for a command.
template <auto Handler>
constexpr MessageMapEntry OnCommand(UINT id) {
  return {WM_COMMAND, id, &message_map_detail::Invoke<Handler>};
}
