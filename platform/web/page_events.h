#pragma once

#include <cstdint>

// An event as the page hands it to the program (page.js's push and takeEvent, web_screen.cpp's
// NextEvent): whole numbers in this order.
enum PageEventField { PAGE_KIND, PAGE_KEY, PAGE_REPEAT, PAGE_MODIFIERS, PAGE_X, PAGE_Y, PAGE_WHEEL, PAGE_FIELD_COUNT };

// The page's own kinds of event, after NativeEvent's: a gamepad's button pressed or released
// (PAGE_KEY the button's index in the browser's standard layout, PAGE_REPEAT whether it is down,
// PAGE_MODIFIERS the gamepad's index), and a gamepad pulled out (PAGE_MODIFIERS its index).
inline constexpr int32_t PAGE_GAMEPAD_BUTTON = 100;
inline constexpr int32_t PAGE_GAMEPAD_GONE = 101;

// Where the game may draw on the canvas, as the page measures it (page.js's measure): in the
// canvas's own pixels, in this order.
enum PageRoomField { PAGE_ROOM_X, PAGE_ROOM_Y, PAGE_ROOM_WIDTH, PAGE_ROOM_HEIGHT, PAGE_ROOM_FIELD_COUNT };

// The one wait's time (page.js's waitForEvents) when no timer is due: until an event comes.
inline constexpr uint32_t PAGE_WAIT_FOREVER = UINT32_MAX;
