/*
 * Serves class-level calls through the Device that its constructor installed as current_. When
 * there is none, queries fall back to a direct reading or to defaults, and actions do nothing or
 * report failure. Reachability and settings are read on demand and kept in the device; settings
 * asked for before it exists wait in Early until the constructor takes them over. Headless runs
 * record addresses and vibrations without acting on the desktop or a controller.
 */
#include "engine/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/ModuleHost.h"
#include "engine/core/Time.h"

namespace rt {

namespace {

constexpr size_t kMaxAddressLength = 2048;
constexpr double kReachabilityRefreshSeconds = 1.0;

// Matches by prefix, so "wwan0" is a carrier link and "wlan0" is not.
bool IsCarrierLink(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kPrefixes = {"wwan", "wwp", "rmnet", "ppp", "ccmni"};
  return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                     [&](std::string_view p) { return name.starts_with(p); });
}

// Keeps a refused address readable in the log without letting it forge lines.
std::string Printable(std::string_view text) {
  std::string out;
  // The unsigned type matters: as negative chars, UTF-8 bytes would compare below 0x20 and be
  // escaped. A newline comes out as \x0a, and at most 200 input bytes are kept.
  for (unsigned char c : text.substr(0, 200)) {
    if (c < 0x20 || c == 0x7F)
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  if (text.size() > 200) out += "...";
  return out;
}

const DeviceSettings& DefaultSettings() {
  static const DeviceSettings defaults;
  return defaults;
}

// Settings asked for while an app is being built, before its device exists (a
// class-level link computed when statics reset). The device adopts them.
struct EarlySettings {
  // Serves only to tell whose settings these are; it is compared, not followed.
  const ModuleHost* host = nullptr;
  std::optional<DeviceSettings> settings;
};
EarlySettings& Early() {
  static EarlySettings early;
  return early;
}

DeviceSettings LoadSettings(const ModuleHost& host) {
  std::string problem;
  DeviceSettings settings = DeviceSettings::Load(host.ConfigDir() / "settings.json", problem);
  if (!problem.empty()) Warn(problem);
  return settings;
}

}  // namespace

std::span<const char* const> EnumNames(NetworkReachability) {
  static constexpr const char* kNames[] = {"NotReachable", "ReachableViaCarrierDataNetwork",
                                           "ReachableViaLocalAreaNetwork"};
  return kNames;
}

Device::Device(ModuleHost& host) : host_(host) {
  current_ = this;
  if (host.Offline()) forced_ = NetworkReachability::NotReachable;
  // Settings read for another host are not adopted. The reset that follows clears them in either
  // case, so they cannot reach a later app.
  if (Early().host == &host) settings_ = std::move(Early().settings);
  Early() = {};
}

Device::~Device() {
  ReapChildren();
  // The controller is closed before the subsystem it belongs to shuts down, and that only if this
  // device started it.
  if (controller_) SDL_GameControllerClose(controller_);
  if (ownsControllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // A newer device may already have taken over; its registration must survive this one's end.
  if (current_ == this) current_ = nullptr;
}

void Device::Run(Phase phase) {
  if (phase == Phase::FrameEnd && !children_.empty()) ReapChildren();
}

// ---- reachability -----------------------------------------------------------

NetworkReachability Device::Reachability() {
  Device* device = current_;
  if (!device) return ReachabilityOf(HostInterfaces());
  if (device->forced_) return *device->forced_;
  // Reading the interfaces costs a system call and some allocation; callers may ask every frame.
  const double now = Time::unscaledTime;
  // The last test catches a clock that went back. With a reading from 50.0 and a time of 2.0 the
  // difference is -48, so without it the old answer would stand until 51.0.
  if (!device->hostCache_ || now - device->hostCacheTime_ >= kReachabilityRefreshSeconds ||
      now < device->hostCacheTime_) {
    device->hostCache_ = ReachabilityOf(HostInterfaces());
    device->hostCacheTime_ = now;
  }
  return *device->hostCache_;
}

// Uses the same field as the offline option, so an empty value lifts that too and returns to the
// host's interfaces.
void Device::SetNetworkOverride(std::optional<NetworkReachability> forced) {
  if (current_) current_->forced_ = forced;
}

NetworkReachability Device::ReachabilityOf(std::span<const NetworkInterface> interfaces) {
  bool local = false;
  bool carrier = false;
  for (const NetworkInterface& i : interfaces) {
    // An interface counts only if it passes all four tests; a cable that is up but has no routable
    // address does not.
    if (i.loopback || !i.up || !i.running || !i.routableAddress) continue;
    (IsCarrierLink(i.name) ? carrier : local) = true;
  }
  // Local wins over carrier: with eth0 and wwan0 both usable the answer is the local network.
  if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

// ---- addresses --------------------------------------------------------------

std::string Device::CheckAddress(std::string_view address) {
  if (address.empty()) return "the address is empty";
  if (address.size() > kMaxAddressLength)
    return fmt::format("the address is longer than {} characters", kMaxAddressLength);
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return "the address contains whitespace or a control character";
  const size_t colon = address.find("://");
  std::string scheme(address.substr(0, colon == std::string_view::npos ? 0 : colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return "only http and https addresses are opened";
  const std::string_view rest = address.substr(colon + 3);
  if (rest.empty() || rest.find_first_of("/?#") == 0) return "the address has no host";
  return {};
}

bool Device::OpenURL(std::string_view address) {
  if (std::string reason = CheckAddress(address); !reason.empty()) {
    Warn("Refused to open '{}': {}.", Printable(address), reason);
    return false;
  }
  Device* device = current_;
  if (!device) {
    Warn("Cannot open '{}': no app is running.", address);
    return false;
  }
  // Recorded before the launch, so the list also holds addresses whose opener then failed to
  // start.
  device->urls_.emplace_back(address);
  // Headless runs are tests and automation: they record the address and leave the desktop alone.
  if (device->host_.Headless()) return true;
  return device->Launch(std::string(address));
}

const std::vector<std::string>& Device::OpenedURLs() {
  // Gives callers without a device something lasting to refer to.
  static const std::vector<std::string> kNone;
  return current_ ? current_->urls_ : kNone;
}

// ---- vibration, quit, settings ---------------------------------------------

void Device::Vibrate() {
  if (!current_) return;
  ++current_->vibrations_;
  if (!current_->host_.Headless()) current_->Rumble();
}

int Device::VibrationCount() { return current_ ? current_->vibrations_ : 0; }

void Device::Quit() {
  if (ModuleHost* host = ModuleHost::CurrentOrNull()) host->Quit();
}

// With no device, the current host's settings are loaded into Early; with no host either, the
// defaults are returned. Don't hold the reference across the creation of a device: the constructor
// empties Early.
const DeviceSettings& Device::Settings() {
  Device* device = current_;
  if (!device) {
    const ModuleHost* host = ModuleHost::CurrentOrNull();
    if (!host) return DefaultSettings();
    EarlySettings& early = Early();
    if (early.host != host || !early.settings) early = {host, LoadSettings(*host)};
    return *early.settings;
  }
  if (!device->settings_) device->settings_ = LoadSettings(device->host_);
  return *device->settings_;
}

// Forcing can only switch the reduction on; ForceReduceMotion(false) leaves a true in the settings
// file in effect.
bool Device::ReduceMotion() { return (current_ && current_->reduceMotionForced_) || Settings().reduceMotion; }

void Device::ForceReduceMotion(bool reduce) {
  if (current_) current_->reduceMotionForced_ = reduce;
}

}  // namespace rt
