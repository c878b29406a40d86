/*
 * Draws pictures, shapes and text through one SDL_Renderer, which puts them either in a window or,
 * with CreateOffscreen, in a surface in memory. A frame runs from BeginFrame through the draw
 * calls to EndFrame, which presents and then trims the caches. Loaded pictures stay in pictures_
 * and are named by their place there plus one; scaled_ holds copies resized for the software
 * renderer, and text_cache_ holds rendered lines. A new output size empties scaled_, and the frame
 * counter tells how old a cached text is.
 */
#include "platform/sdl/sdl_render_device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/sdl/gpu_presence.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_window.h"

namespace engine {
namespace {

// Beyond these many entries the caches drop what the last frames did not use.
constexpr std::size_t kTextCacheLimit = 1024;
constexpr std::size_t kScaledCacheLimit = 4096;
constexpr long long kTextKeepFrames = 2;

// Rounds position and size separately, so a sprite 10.4 wide is 10 pixels wherever it stands,
// which also lets Scaled reuse its copy. Rounding the edges instead would give 11 at x = 0.3.
SDL_Rect Snap(const RectF& r) {
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.w)),
          static_cast<int>(std::lround(r.h))};
}

void SetNearest(SDL_Texture* texture) { SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest); }

// Expects 32-bit pixels with alpha in the top byte. One pixel below 255 ends the search, and rows
// are stepped by pitch because they may be padded.
bool IsOpaque(SDL_Surface* surface) {
  SDL_LockSurface(surface);
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) != 0xffu) {
        opaque = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(surface);
  return opaque;
}

// Blending costs the software renderer most of a blit; an opaque picture drawn opaque skips it.
void SetBlend(SDL_Texture* texture, bool opaque, Color tint) {
  // These settings stick to the texture, so they are set anew for a draw. An opaque picture at
  // tint alpha 128 still has to blend.
  SDL_SetTextureBlendMode(texture, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
}

// An OpenGL renderer whose "GPU" is Mesa's processor rasteriser (llvmpipe, softpipe, swrast).
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
  // Any step that gives no answer returns false, and Create then keeps the renderer it has.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  const std::string name = info.name;
  // A prefix test, so that SDL's OpenGL ES drivers, such as "opengles2", match too.
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const unsigned char* text = get_string(kGlRenderer);
  if (text == nullptr) return false;
  const std::string gl_renderer = reinterpret_cast<const char*>(text);
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (gl_renderer.find(software) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

void SdlRenderDevice::RendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }

void SdlRenderDevice::TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

// Picks the renderer in stages: a driver named in the options is used as asked; otherwise software
// is chosen if OpenGL is expected to run on the processor, or if the renderer just made turns out
// to do so.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(SdlWindow& window, std::filesystem::path asset_dir,
                                                         std::unique_ptr<SdlFonts> fonts,
                                                         const SdlRenderOptions& options, std::string& error) {
  if (!fonts) {
    error = "the drawing device needs the game's font";
    return nullptr;
  }
  // SDL reads this when a texture is made, so it is set before there are any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  std::string driver = options.driver;
  if (!driver.empty()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    // SDL turns batching off by default when a driver is named, so it is asked for again.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  }
  const std::uint32_t flags = options.vsync ? static_cast<std::uint32_t>(SDL_RENDERER_PRESENTVSYNC) : 0u;
  SDL_Renderer* renderer = nullptr;
  // OpenGL emulated on the processor (no GPU, as under Xvfb) is several times slower than SDL's
  // own software renderer for a frame of many small sprites.
  if (driver.empty() && OpenGlWouldRunOnTheProcessor(window.Handle())) driver = "software";
  if (driver != "software") {
    renderer = SDL_CreateRenderer(window.Handle(), -1, flags);
    if (renderer != nullptr && driver.empty() && DrawsOnTheProcessor(renderer)) {
      // The display could not tell (say Xvfb with a GPU in the machine); GL itself can.
      SDL_DestroyRenderer(renderer);
      // A window takes one renderer at a time, so the first had to go before another is made.
      renderer = nullptr;
      driver = "software";
    }
  }
  if (driver == "software") {
    // Present the software frame straight to the window, not through yet another OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(
      new SdlRenderDevice(renderer, nullptr, std::move(asset_dir), std::move(fonts)));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height, std::filesystem::path asset_dir,
                                                                  std::unique_ptr<SdlFonts> fonts, std::string& error) {
  if (!fonts) {
    error = "the drawing device needs the game's font";
    return nullptr;
  }
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target) {
    error = std::string("cannot make an off-screen picture: ") + SDL_GetError();
    return nullptr;
  }
  // The renderer draws straight into this surface, so the surface moves into the device with it
  // and must outlive it.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  if (renderer == nullptr) {
    error = std::string("cannot draw off-screen: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(
      new SdlRenderDevice(renderer, std::move(target), std::move(asset_dir), std::move(fonts)));
}

// Takes ownership of the renderer. What SDL reports about it sets software_, which steers
// LoadTexture and DrawTexture.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SurfacePtr offscreen, std::filesystem::path asset_dir,
                                 std::unique_ptr<SdlFonts> fonts)
    : offscreen_(std::move(offscreen)),
      renderer_(renderer),
      asset_dir_(std::move(asset_dir)),
      fonts_(std::move(fonts)) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr) driver_name_ = info.name;
  software_ = driver_name_ == "software";
  // The software renderer claims vsync but presents at once (measured under Xvfb and dummy).
  vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // Without this, FillRect and DrawRect would overwrite what is below instead of blending by
  // alpha.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() = default;

int SdlRenderDevice::OutputWidth() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return w;
}

int SdlRenderDevice::OutputHeight() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return h;
}

std::optional<TextureId> SdlRenderDevice::LoadTexture(std::string_view resource_path) {
  // Misses are remembered too, as nullopt, so a picture that failed is not read from disk again.
  auto it = by_path_.find(resource_path);
  if (it != by_path_.end()) return it->second;
  std::optional<TextureId> id;
  const std::string file = (asset_dir_ / (std::string(resource_path) + ".png")).string();
  // A missing picture is told by the sprite registry, which asks first.
  std::string unread;
  SurfacePtr pixels = LoadPng(file, unread);
  if (pixels) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_.get(), pixels.get()));
    if (texture) {
      SetNearest(texture.get());
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      Picture picture;
      picture.width = pixels->w;
      picture.height = pixels->h;
      picture.opaque = IsOpaque(pixels.get());
      picture.texture = std::move(texture);
      // Scaled reads these pixels; other renderers scale by themselves, so there the copy is
      // freed. Size and opacity were taken above because the move empties `pixels`.
      if (software_) picture.pixels = std::move(pixels);
      pictures_.push_back(std::move(picture));
      // The size after the push makes ids start at 1: the first picture is id 1 at index 0.
      id = TextureId{static_cast<std::uint32_t>(pictures_.size())};
    } else {
      LogOnce("texture:" + file, "cannot use the picture " + file + ": " + SDL_GetError());
    }
  }
  by_path_.emplace(std::string(resource_path), id);
  return id;
}

TextureInfo SdlRenderDevice::Info(TextureId texture) const {
  if (!texture || texture.value > pictures_.size()) return {};
  const Picture& p = pictures_[texture.value - 1];
  return {p.width, p.height};
}

void SdlRenderDevice::BeginFrame(Color clear) {
  const int w = OutputWidth();
  const int h = OutputHeight();
  if (w != scaled_for_width_ || h != scaled_for_height_) {
    // A new output size means new on-screen sprite sizes: the old pre-scaled copies are dead weight.
    scaled_.clear();
    scaled_for_width_ = w;
    scaled_for_height_ = h;
  }
  // The clock that DrawText stamps on cached text and TrimCaches compares with.
  ++frame_;
  in_frame_ = true;
  // A clip left from the last frame would otherwise cut this one.
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
  SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_.get());
}

// Finds or makes a copy of one part of a picture at its exact size on screen, already flipped, so
// that drawing it is a plain copy. w and h must be above 0. Null means there is no copy, and
// DrawTexture then lets the renderer scale. The returned pointer belongs to scaled_ and lasts
// until that is cleared.
SDL_Texture* SdlRenderDevice::Scaled(std::uint32_t id, const Picture& picture, const RectF& source, int w, int h,
                                     bool flip_x, bool flip_y) {
  const SDL_Rect src = Snap(source);
  const ScaledKey key{id, src.x, src.y, src.w, src.h, w, h, flip_x, flip_y};
  auto it = scaled_.find(key);
  if (it != scaled_.end()) return it->second.get();
  // Keeps the loops below inside the picture; a source that reaches past its edge is left to the
  // renderer. Pictures without kept pixels end here too.
  if (!picture.pixels || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > picture.width ||
      src.y + src.h > picture.height) {
    return nullptr;
  }
  // Scaled straight into the texture's own pixels: no surface in between to fill, copy and
  // free, which for a picture across the window was most of the first frame.
  TexturePtr texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
  if (!texture) return nullptr;
  void* locked = nullptr;
  int out_pitch = 0;
  if (SDL_LockTexture(texture.get(), nullptr, &locked, &out_pitch) != 0) return nullptr;
  const SDL_Surface& in = *picture.pixels;
  SDL_LockSurface(picture.pixels.get());
  const auto* in_pixels = static_cast<const std::uint8_t*>(in.pixels);
  auto* out_pixels = static_cast<std::uint8_t*>(locked);
  for (int y = 0; y < h; ++y) {
    const int dy = flip_y ? h - 1 - y : y;
    // Nearest row: from 4 source rows to 8, y = 0 to 7 reads rows 0, 0, 1, 1, 2, 2, 3, 3, and
    // flipped the same in reverse. dy is below h, so the result stays inside the source; long long
    // keeps the product from overflowing.
    const int sy = src.y + static_cast<int>(static_cast<long long>(dy) * src.h / h);
    const auto* in_row = reinterpret_cast<const std::uint32_t*>(in_pixels + static_cast<std::ptrdiff_t>(sy) * in.pitch);
    auto* out_row = reinterpret_cast<std::uint32_t*>(out_pixels + static_cast<std::ptrdiff_t>(y) * out_pitch);
    for (int x = 0; x < w; ++x) {
      const int dx = flip_x ? w - 1 - x : x;
      out_row[x] = in_row[src.x + static_cast<int>(static_cast<long long>(dx) * src.w / w)];
    }
  }
  SDL_UnlockSurface(picture.pixels.get());
  SDL_UnlockTexture(texture.get());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_Texture* raw = texture.get();
  scaled_.emplace(key, std::move(texture));
  return raw;
}

void SdlRenderDevice::DrawTexture(TextureId texture, const RectF& source, const RectF& dest, float degrees,
                                  bool flip_x, bool flip_y, Color tint) {
  if (!texture || texture.value > pictures_.size() || tint.a == 0) return;
  const Picture& picture = pictures_[texture.value - 1];
  const SDL_Rect out = Snap(dest);
  // A picture that rounds to nothing on screen is skipped, so Scaled gets sizes above 0.
  if (out.w <= 0 || out.h <= 0) return;
  SDL_Texture* drawn = picture.texture.get();
  const SDL_Rect src = Snap(source);
  const bool same_size = out.w == src.w && out.h == src.h;
  const bool plain = degrees == 0.0f;
  // A 32x32 picture drawn at 48x48 uses a scaled copy, while at 32x32 unflipped it is copied as it
  // is. Turned pictures are left out, as the copies hold no rotation.
  if (software_ && plain && (!same_size || flip_x || flip_y)) {
    if (SDL_Texture* scaled = Scaled(texture.value, picture, source, out.w, out.h, flip_x, flip_y)) {
      SetBlend(scaled, picture.opaque, tint);
      SDL_RenderCopy(renderer_.get(), scaled, nullptr, &out);
      return;
    }
  }
  SetBlend(drawn, picture.opaque, tint);
  if (plain && !flip_x && !flip_y) {
    SDL_RenderCopy(renderer_.get(), drawn, &src, &out);
    return;
  }
  int flip = SDL_FLIP_NONE;
  if (flip_x) flip |= SDL_FLIP_HORIZONTAL;
  if (flip_y) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyEx(renderer_.get(), drawn, &src, &out, static_cast<double>(degrees), nullptr,
                   static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderDevice::FillRect(const RectF& dest, Color color) {
  if (color.a == 0) return;
  const SDL_Rect r = Snap(dest);
  SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_.get(), &r);
}

void SdlRenderDevice::DrawRect(const RectF& dest, Color color) {
  if (color.a == 0) return;
  const SDL_Rect r = Snap(dest);
  SDL_SetRenderDrawColor(renderer_.get(), color.r, color.g, color.b, color.a);
  SDL_RenderDrawRect(renderer_.get(), &r);
}

void SdlRenderDevice::DrawTriangles(TextureId texture, std::span<const Vertex> vertices) {
  // Three vertices make a triangle, so leftovers are dropped: of 8 vertices 6 are drawn.
  const std::size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  SDL_Texture* drawn = nullptr;
  if (texture && texture.value <= pictures_.size()) {
    drawn = pictures_[texture.value - 1].texture.get();
    // Vertex colours may be see-through, so even an opaque picture is blended here; white clears a
    // tint left by DrawTexture.
    SetBlend(drawn, false, Color::White());
  }
  std::vector<SDL_Vertex> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    out[i] = SDL_Vertex{SDL_FPoint{v.position.x, v.position.y}, SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                        SDL_FPoint{v.uv.x, v.uv.y}};
  }
  SDL_RenderGeometry(renderer_.get(), drawn, out.data(), static_cast<int>(count), nullptr, 0);
}

void SdlRenderDevice::SetClip(std::optional<RectI> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    return;
  }
  // A negative size becomes 0, an empty area, which is not the same as no clip.
  const SDL_Rect r{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
  SDL_RenderSetClipRect(renderer_.get(), &r);
}

TextureInfo SdlRenderDevice::MeasureText(std::string_view utf8, const TextStyle& style) {
  // Measured at the style's own size, before DrawText's scale and without the rim.
  return fonts_->Measure(utf8, style.size, style.bold);
}

void SdlRenderDevice::DrawText(std::string_view utf8, const TextStyle& style, Vec2 top_left, float scale) {
  if (utf8.empty() || style.color.a == 0) return;
  // A size of 40 at scale 0.67 is 26.8, so the glyphs are rendered at 27 rather than stretched.
  const int pixel_size =
      std::clamp(static_cast<int>(std::lround(static_cast<float>(style.size) * scale)), SdlFonts::kMinPixelSize,
                 SdlFonts::kMaxPixelSize);
  // A rim stays at least one pixel however small the window.
  const int outline = style.outline > 0
                          ? std::clamp(static_cast<int>(std::lround(static_cast<float>(style.outline) * scale)), 1,
                                       SdlFonts::kMaxOutline)
                          : 0;
  // Alpha is left out, so text that fades keeps using one cached texture; (255, 128, 0) becomes
  // 0xff8000.
  const auto rgb = [](Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; };
  // The rim colour counts as 0 without a rim, so styles that differ in that alone share an entry.
  TextKey key{style.bold,       pixel_size, rgb(style.color), outline, outline > 0 ? rgb(style.outline_color) : 0u,
              std::string(utf8)};
  auto it = text_cache_.find(key);
  if (it == text_cache_.end()) {
    TextTexture entry;
    if (SurfacePtr surface = fonts_->Render(utf8, pixel_size, style.bold, style.color, outline, style.outline_color)) {
      entry.texture.reset(SDL_CreateTextureFromSurface(renderer_.get(), surface.get()));
      entry.width = surface->w;
      entry.height = surface->h;
      if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
    // A failed render is stored too, with no texture, so it is not tried again while the entry
    // lasts.
    it = text_cache_.emplace(std::move(key), std::move(entry)).first;
  }
  TextTexture& text = it->second;
  text.last_used = frame_;
  if (!text.texture) return;
  // The cached picture was rendered at full alpha; the style's alpha is applied at each draw.
  SDL_SetTextureAlphaMod(text.texture.get(), style.color.a);
  // The rim reaches past the laid-out box, so the glyphs stay where the layout put them.
  const SDL_Rect out{static_cast<int>(std::lround(top_left.x)) - outline,
                     static_cast<int>(std::lround(top_left.y)) - outline, text.width, text.height};
  // With a rim of 2, text at (100, 50) is placed at (98, 48), and its glyphs land on (100, 50).
  SDL_RenderCopy(renderer_.get(), text.texture.get(), nullptr, &out);
}

// The limits start a clean-up and are not hard caps: text drawn in recent frames stays even above
// 1024. EndFrame calls this after presenting, when the frame's draws no longer need the textures.
void SdlRenderDevice::TrimCaches() {
  if (text_cache_.size() > kTextCacheLimit) {
    // At the end of frame 100, text last drawn in frame 97 goes and text from 98 stays.
    std::erase_if(text_cache_, [this](const auto& entry) { return entry.second.last_used < frame_ - kTextKeepFrames; });
  }
  // These entries carry no frame stamp, so the lot goes and Scaled makes again what is needed.
  if (scaled_.size() > kScaledCacheLimit) scaled_.clear();
}

// bench/window_launch.sh reads this line to time launch to the first picture on screen.
void SdlRenderDevice::NoteFirstPresent() const {
  const char* wanted = SDL_getenv("DOTORI_LOG_FIRST_PRESENT");
  if (wanted == nullptr || std::string_view(wanted) != "1") return;
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count();
  Log("first frame presented at " + std::to_string(micros) + " us (unix time), driver " + driver_name_);
}

void SdlRenderDevice::EndFrame() {
  in_frame_ = false;
  SDL_RenderPresent(renderer_.get());
  // Must come before presented_ is set, or it would not run.
  if (!presented_) NoteFirstPresent();
  presented_ = true;
  TrimCaches();
}

std::vector<Color> SdlRenderDevice::ReadPixels(const RectI& area) {
  // The area has to lie fully inside the output; it is refused rather than cut, so a filled result
  // holds exactly w * h colours, row by row.
  if (area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 || area.x + area.w > OutputWidth() ||
      area.y + area.h > OutputHeight()) {
    return {};
  }
  std::vector<std::uint32_t> raw(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
  const SDL_Rect r{area.x, area.y, area.w, area.h};
  if (SDL_RenderReadPixels(renderer_.get(), &r, SDL_PIXELFORMAT_ARGB8888, raw.data(), area.w * 4) != 0) return {};
  std::vector<Color> out;
  out.reserve(raw.size());
  for (std::uint32_t p : raw) {
    // 0xff102030 splits into red 0x10, green 0x20, blue 0x30 and alpha 0xff.
    out.push_back(Color{static_cast<std::uint8_t>((p >> 16) & 0xff), static_cast<std::uint8_t>((p >> 8) & 0xff),
                        static_cast<std::uint8_t>(p & 0xff), static_cast<std::uint8_t>((p >> 24) & 0xff)});
  }
  return out;
}

bool SdlRenderDevice::SaveScreenshot(const std::string& path) {
  if (!in_frame_ && !presented_) return false;
  const int w = OutputWidth();
  const int h = OutputHeight();
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot) return false;
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    Log(std::string("screenshot failed: ") + SDL_GetError());
    return false;
  }
  // The window has no transparency; keep the PNG opaque.
  SDL_SetSurfaceBlendMode(shot.get(), SDL_BLENDMODE_NONE);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(shot->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * shot->pitch);
    // Sets the alpha byte and leaves the colours: 0x00102030 becomes 0xff102030.
    for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
  }
  std::string unwritten;
  if (!SavePng(*shot, path, unwritten)) {
    Log("screenshot " + path + " not written: " + unwritten);
    return false;
  }
  return true;
}

}  // namespace engine
