#pragma once
// Numbers, sizes, points and per-frame values as written in the sources.
#include <string>
#include <vector>

#include "assetgen/source_lines.h"

namespace assetgen {

double ParseNumber(const SourceLine& line, const std::string& text);
int ParseInt(const SourceLine& line, const std::string& text);
std::vector<std::string> Split(const std::string& text, char separator);

struct Size {
  int width = 0;
  int height = 0;
};
// "32" (square) or "48x32".
Size ParseSize(const SourceLine& line, const std::string& text);

// Which frame of how many is being drawn; a still picture is frame 0 of 1.
struct FrameIndex {
  int index = 0;
  int count = 1;
};

// A value that may change from frame to frame: "a|b|c" picks by frame (repeating), "a~b" runs
// evenly from a on the first frame to b on the last; a plain word is the same on every frame.
std::string PickFrameWord(const SourceLine& line, const std::string& text, FrameIndex frame);
double ParseFrameNumber(const SourceLine& line, const std::string& text, FrameIndex frame);

struct Point {
  double x = 0.0;
  double y = 0.0;
};
// "x,y", each part a frame number.
Point ParsePoint(const SourceLine& line, const std::string& text, FrameIndex frame);

}  // namespace assetgen
