// `assetgen --check DIR`: validates generated artwork against the difference table and draws a
// contact sheet of every level with its differences circled.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <cairo.h>

namespace assetgen {

struct Failure {
    int level = 0;      // 0: the folder as a whole.
    int difference = 0; // 1..5; 0: the level as a whole.
    std::string message;
};

std::string describe(const Failure& f);

/// Checks one level's picture and sprites. When `thumbnail` is not null it receives the upper
/// picture (background plus sprites) scaled by `thumbScale`, with each difference circled;
/// the caller destroys it.
std::vector<Failure> checkLevel(const std::filesystem::path& dir, int level,
                                cairo_surface_t** thumbnail = nullptr, double thumbScale = 0.15);

/// Checks every level using `jobs` threads, prints each failure, writes DIR/contact-sheet.png.
/// Returns the process exit code: 0 when everything passed.
int runCheck(const std::filesystem::path& dir, unsigned jobs);

} // namespace assetgen
