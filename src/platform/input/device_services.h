#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The outbound links the game may open, by key ("openchat", "video", "store" ...). Their
// addresses are settings of the build, handed over when the services are made; the game asks
// for a key and can never open an address of its own making.
using LinkTable = std::map<std::string, std::string, std::less<>>;

// What the game asks of the device beyond drawing, sound and input: keep the screen awake, quit,
// open a link in the system browser.
class DeviceServices {
 public:
  explicit DeviceServices(LinkTable links = {});
  DeviceServices(const DeviceServices&) = delete;
  DeviceServices& operator=(const DeviceServices&) = delete;
  virtual ~DeviceServices() = default;

  // The installed services (silent ones with no links until the app installs its own).
  static DeviceServices& Current();
  // nullptr installs fresh silent services.
  static void Install(std::shared_ptr<DeviceServices> services);

  // Keeps the display from dimming or sleeping while the game runs.
  void KeepScreenAwake(bool awake);
  bool ScreenKeptAwake() const { return screen_awake_; }

  // Asks the app to end; the frame loop reads the request after the frame.
  void Quit() { quit_requested_ = true; }
  bool QuitRequested() const { return quit_requested_; }
  void ClearQuitRequest() { quit_requested_ = false; }

  // Opens the link stored under `key`. A key the table does not hold, or an address that is not
  // http(s), is refused: nothing opens and the refusal is logged once.
  bool OpenLink(std::string_view key);
  const LinkTable& links() const { return links_; }

 protected:
  virtual void ApplyScreenAwake(bool awake) = 0;
  // Hands a checked address to the system; false when the system could not open it.
  virtual bool OpenAddress(const std::string& url) = 0;

 private:
  LinkTable links_;
  bool screen_awake_ = false;
  bool quit_requested_ = false;
};

// Whether an address may be handed to the system browser: http or https with something after
// the scheme, and no spaces or control characters (a setting pasted with a line break in it).
bool IsOpenableAddress(std::string_view url);

}  // namespace engine
