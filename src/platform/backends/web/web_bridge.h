// The page's side of the browser backend, written in JavaScript (web_library.js): what C++ asks
// of it, and what it calls back. Every call runs on the page's one thread.
#pragma once

#include <cstdint>

extern "C" {

// --- asked of the page ---------------------------------------------------------------------

/// Fetches the picture that stands for the file `path` in the asset tree (its own PNG, or a
/// smaller encoding made at build time), decodes it and fills the GL texture `texture` with it;
/// then calls tw_texture_ready or tw_texture_failed. `level` marks a level's picture: its
/// download shows the progress indicator.
void tw_texture_load(std::uint32_t texture, const char* path, int level);
/// Lays out `text` in white (lines `lineHeight` pixels apart, wrapped at `wrapWidth` pixels,
/// aligned 0 left, 1 centre, 2 right) into the GL texture `texture`; writes its width and height
/// in pixels to size[0] and size[1] (0 when there is nothing to draw).
void tw_text_label(std::uint32_t texture, const char* text, float lineHeight, int bold,
                   int wrapWidth, int alignment, int* size);
/// Starts the sound file `path` on `voice` (a number C++ picks), from the start; loops it when
/// `loop` is 1. Reports its length through tw_audio_length.
void tw_audio_play(int voice, const char* path, int loop, float volume);
void tw_audio_stop(int voice);
void tw_audio_volume(int voice, float volume);
/// Pauses every sound (the page is hidden) or resumes them.
void tw_audio_pause(int paused);
void tw_vibrate(int milliseconds);
/// Opens an http or https address in a new tab.
void tw_open_url(const char* url);
void tw_keep_screen_on(int on);
/// 1 while the browser's media query prefers-reduced-motion says "reduce".
int tw_prefers_reduced_motion();
/// True when the page could read the store folder at start (IndexedDB works here).
int tw_store_usable();
/// The store file was written: saves the folder to IndexedDB within a second.
void tw_store_written();
/// Saves the store folder now (the page is being hidden or closed).
void tw_store_sync_now();
/// Says on the page, once, that progress cannot be saved; `why` is one line.
void tw_store_failed(const char* why);
/// Pixels per CSS pixel of the display.
double tw_device_pixel_ratio();
/// 1 when the page's address asks for the debug log ("?log=1"), else 0.
int tw_log_requested();
/// 1 where the page's main pointer is coarse (a finger), else 0.
int tw_coarse_pointer();
/// The canvas's place in the page, CSS pixels: left, top, width, height.
void tw_canvas_rect(double* rect);
/// Called once a frame has shown everything it wanted to draw, for the page's loading screen.
void tw_frame_complete(int complete);
/// Called every frame: 1 while the next back key leaves the game (its exit dialog is showing),
/// so the page lets the browser's back leave; 0 while the page keeps a history entry of its own.
void tw_back_leaves(int leaves);
/// Shows (1) or hides (0) the page's retry screen: a level's pictures could not be fetched.
void tw_level_unavailable(int shown);
/// Opens the page's photo chooser (its file input for images: a phone offers its camera and
/// gallery); the page answers with tw_photo_picked or tw_photo_refused. Call it while handling
/// a tap: browsers open choosers only then.
void tw_pick_photo();
/// Opens the page's level-file input; the page answers with tw_level_file_picked or
/// tw_level_file_refused. Call it while handling a tap, as tw_pick_photo.
void tw_pick_level_file();
/// Offers `size` bytes at `bytes` as a download named `name`.
void tw_offer_download(const char* name, const std::uint8_t* bytes, int size);
/// Shows one line over the game for a few seconds (a level file refused).
void tw_show_line(const char* line);
/// The game asked to quit: the page closes an installed app's window, and otherwise shows a
/// screen that says goodbye and offers to play again.
void tw_quit();

// --- called by the page ----------------------------------------------------------------------

void tw_texture_ready(std::uint32_t texture, int width, int height);
/// The picture could not be fetched or decoded (the page's console says why).
void tw_texture_failed(std::uint32_t texture);
/// The page fetches the failed picture of `texture` again (the retry screen's RETRY).
void tw_texture_retried(std::uint32_t texture);
void tw_audio_length(int voice, float seconds);
/// The browser's back gesture or button.
void tw_back();
/// The page is being closed or hidden: flush the store at once.
void tw_page_hidden();
/// The retry screen's BACK: the player gives up on the level, back to the level list.
void tw_leave_level();
}
