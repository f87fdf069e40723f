#include "platform/sdl/wayland_seat.h"

#include <wayland-client.h>

#include <cstring>

namespace {

void OnGlobal(void* data, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface, uint32_t /*version*/) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

void OnGlobalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener RegistryListener{&OnGlobal, &OnGlobalRemove};

}  // namespace

std::optional<bool> WaylandDisplayHasSeat(const char* name) {
  wl_display* display = wl_display_connect(name);
  if (display == nullptr) return std::nullopt;
  bool seat = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &RegistryListener, &seat);
  // One round trip: the compositor announces every global it has before it answers.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  if (!answered) return std::nullopt;
  return seat;
}
