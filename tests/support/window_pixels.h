#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

// The pixel at (x, y) of what a window shows, as SDL's dummy driver keeps it in the window's
// surface, narrowed back to 5-6-5.
inline uint16_t ShownPixel565(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
  uint32_t value = 0;
  std::memcpy(&value, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
  uint8_t r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}
