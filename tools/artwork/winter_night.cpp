/*
 * Paints the scene from back to front on one canvas, so the call order decides what hides what:
 * prints lie on the snow, and flakes fall in front of everything.
 */
#include "tools/artwork/winter_night.h"

#include "tools/artwork/cabin.h"
#include "tools/artwork/decorated_fir.h"
#include "tools/artwork/night_sky.h"
#include "tools/artwork/snowfall.h"
#include "tools/artwork/snowy_land.h"

Canvas DrawWinterNight() {
  Canvas canvas(kWinterNightWidth, kWinterNightHeight, Rgb(0, 0, 0));
  DrawNightSky(canvas);
  DrawFarHills(canvas);
  DrawSnowfield(canvas);
  DrawFootprints(canvas);
  DrawEdgeFirs(canvas);
  DrawCabin(canvas);
  DrawDecoratedFir(canvas);
  DrawSnowfall(canvas);
  return canvas;
}
