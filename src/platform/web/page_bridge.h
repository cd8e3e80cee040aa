// What the page's script (library.js) gives the C++ side: the clock, the waits that
// hand the browser its thread back, the canvas and the page's address and storage.
#pragma once

#include <cstdint>

extern "C" {
// Milliseconds since the page loaded, less the time it was hidden.
double quorla_now();
// Sleeps until ms have passed or the page has something for the game (a resize, new
// settings).
void quorla_wait(int ms);
// Sleeps until the next animation frame.
void quorla_next_frame();
int quorla_hidden();
// Sleeps until the page is shown again.
void quorla_wait_visible();
// A new course was asked for (the window's size or the settings changed); clears it.
int quorla_take_restart();
// The window in device pixels and its device pixel ratio.
int quorla_device_width();
int quorla_device_height();
double quorla_pixel_ratio();
// Sizes the canvas to w x h game pixels, each n x n device pixels.
void quorla_set_canvas(int w, int h, int n);
// Puts w x h RGBA pixels at (x, y) of the canvas.
void quorla_show(const uint32_t* rgba, int x, int y, int w, int h);
// The query parameter's value into buf (NUL-terminated): its length, or -1 when the
// address has none. A value that does not fit is cut short.
int quorla_param(const char* name, char* buf, int size);
// localStorage: the same contract, and a write.
int quorla_store_read(const char* key, char* buf, int size);
void quorla_store_write(const char* key, const char* text);
// Told once a scene of w x h at scale n is started, and of the virtual clock's result.
void quorla_started(int w, int h, int n);
void quorla_report(const char* line);
}
