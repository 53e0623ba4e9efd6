#pragma once
// Device: the phone services the game asks for: network reachability, opening an
// address in the browser, a short vibration, quitting, and the app's identifier
// and store links (settings.json in the config folder). Calls are class-level and
// act on the running app's device; with no app they do the harmless minimum.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/device/DeviceSettings.h"

// SDL's own tag for SDL_GameController, named so that this header needs no SDL include.
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): the name is SDL's, not ours

namespace rt {

class ModuleHost;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
std::span<const char* const> EnumNames(NetworkReachability);

// One network interface of the host, as reachability sees it.
struct NetworkInterface {
  std::string name;
  bool up = false;
  bool running = false;
  bool loopback = false;
  bool routableAddress = false;  // an IPv4 or IPv6 address that is not link-local
};

class Device : public Subsystem {
 public:
  explicit Device(ModuleHost& host);
  ~Device() override;
  static Device* Current() { return current_; }
  const char* Name() const override { return "device"; }
  void Run(Phase phase) override;

  // Forced off by --offline and by the driver's `network off`; `network on` forces a local network.
  // Otherwise the host's interfaces, read at most once a second of real time.
  static NetworkReachability Reachability();
  static void SetNetworkOverride(std::optional<NetworkReachability> forced);
  // Any usable non-loopback interface is a local network, unless all of them are
  // mobile-data links (wwan*, wwp*, rmnet*, ppp*).
  static NetworkReachability ReachabilityOf(std::span<const NetworkInterface> interfaces);
  static std::vector<NetworkInterface> HostInterfaces();

  // Opens an http or https address with the desktop's opener (headless: records it
  // only). Anything else is refused with a warning. Returns whether it was accepted.
  static bool OpenURL(std::string_view address);
  // Empty when the address may be opened, else the reason it may not.
  static std::string CheckAddress(std::string_view address);
  static const std::vector<std::string>& OpenedURLs();
  // Starts the desktop's opener on a checked address; returns its pid, or -1 with the reason.
  static pid_t SpawnOpener(const std::string& address, std::string& error);

  // A short rumble on a connected game controller, if any; always counted.
  static void Vibrate();
  static int VibrationCount();

  static void Quit();

  static const DeviceSettings& Settings();
  // The reduce-motion setting, or --reduce-motion (ForceReduceMotion) for this app.
  static bool ReduceMotion();
  static void ForceReduceMotion(bool reduce);
  static const std::string& ApplicationIdentifier() { return Settings().applicationIdentifier; }
  static std::string StoreAppPage() { return Settings().StoreAppPage(); }
  static const std::string& DeveloperPage() { return Settings().developerPage; }
  static const std::string& PrivacyPolicyPage() { return Settings().privacyPolicyPage; }

 private:
  bool Launch(const std::string& address);
  void ReapChildren();
  void Rumble();

  ModuleHost& host_;
  std::optional<NetworkReachability> forced_;
  std::optional<NetworkReachability> hostCache_;
  double hostCacheTime_ = 0;  // Time::unscaledTime when hostCache_ was read
  std::vector<std::string> urls_;
  std::vector<pid_t> children_;             // openers not yet reaped
  std::optional<DeviceSettings> settings_;  // read on first use
  _SDL_GameController* controller_ = nullptr;
  bool ownsControllerSubsystem_ = false;
  int vibrations_ = 0;
  bool reduceMotionForced_ = false;
  static inline Device* current_ = nullptr;
};

}  // namespace rt
