/*
 * Answers questions about the machine the app runs on and carries out small requests to it:
 * network reachability, opening web addresses, vibration, quitting and user settings. The static
 * calls act on the Device constructed last, and each has its own fallback when there is none.
 * Results that cost a system call or a file read are kept in that Device. Processes started for
 * web addresses are collected at the end of a frame, and the controller used for vibration stays
 * open until it is unplugged or the Device ends.
 */
#include "engine/device/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/ModuleHost.h"
#include "engine/core/Time.h"

extern char** environ;

namespace rt {

namespace {

constexpr size_t kMaxAddressLength = 2048;
constexpr double kReachabilityRefreshSeconds = 1.0;
constexpr const char* kOpener = "xdg-open";
constexpr Uint32 kRumbleMilliseconds = 250;  // about a phone's default short vibration

// Matches by prefix, so "wwan0" and "rmnet_data1" are carrier links. Names outside the list count
// as local, for example "eth0" or "tun0".
bool IsCarrierLink(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kPrefixes = {"wwan", "wwp", "rmnet", "ppp", "ccmni"};
  return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                     [&](std::string_view p) { return name.starts_with(p); });
}

bool IsRoutable(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    // The address is stored in network byte order; after conversion the first octet is the top
    // byte, which the shifts below rely on.
    const uint32_t host = ntohl(in->sin_addr.s_addr);
    return (host >> 16) != 0xA9FE && (host >> 24) != 127;  // not 169.254/16, not 127/8
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
  }
  return false;
}

// Keeps a refused address readable in the log without letting it forge lines.
std::string Printable(std::string_view text) {
  // Works on unsigned bytes, so UTF-8 bytes from 0x80 up are not taken for negative values below
  // 0x20. A newline becomes the four characters \x0a, so 200 input bytes give at most 800
  // characters, plus the dots.
  std::string out;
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
  // Tells which host the settings were read for; a Device of another host must not adopt them.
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
  // A problem is only reported; whatever Load returned is still used.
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
  // Offline mode is just an initial override, so SetNetworkOverride can replace or lift it.
  if (host.Offline()) forced_ = NetworkReachability::NotReachable;
  if (Early().host == &host) settings_ = std::move(Early().settings);
  // Cleared even when the host did not match, so nothing early outlives the construction of a
  // Device.
  Early() = {};
}

Device::~Device() {
  // Does not wait: openers still running at this point are left to themselves.
  ReapChildren();
  // The controller has to be closed before the subsystem it belongs to is shut down.
  if (controller_) SDL_GameControllerClose(controller_);
  if (ownsControllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // A Device constructed later may already have taken over, and its registration must stay.
  if (current_ == this) current_ = nullptr;
}

void Device::Run(Phase phase) {
  if (phase == Phase::FrameEnd && !children_.empty()) ReapChildren();
}

// ---- reachability -----------------------------------------------------------

NetworkReachability Device::Reachability() {
  Device* device = current_;
  // With no Device there is nowhere to cache, so each call reads the interfaces.
  if (!device) return ReachabilityOf(HostInterfaces());
  if (device->forced_) return *device->forced_;
  // Reading the interfaces costs a system call and some allocation; callers may ask every frame.
  const double now = Time::unscaledTime;
  // Cached at 12.5, the answer is reused at 13.0 and read again at 13.5. The last test handles a
  // clock that restarted: at 0.1 the difference is negative and would otherwise keep the old
  // answer until the clock passed 13.5.
  if (!device->hostCache_ || now - device->hostCacheTime_ >= kReachabilityRefreshSeconds ||
      now < device->hostCacheTime_) {
    device->hostCache_ = ReachabilityOf(HostInterfaces());
    device->hostCacheTime_ = now;
  }
  return *device->hostCache_;
}

// An empty value returns to the real interfaces, even for an app started offline.
void Device::SetNetworkOverride(std::optional<NetworkReachability> forced) {
  if (current_) current_->forced_ = forced;
}

NetworkReachability Device::ReachabilityOf(std::span<const NetworkInterface> interfaces) {
  bool local = false;
  bool carrier = false;
  for (const NetworkInterface& i : interfaces) {
    // An interface counts only if it is up, running and has a routable address; a cable port with
    // no link may be up but not running.
    if (i.loopback || !i.up || !i.running || !i.routableAddress) continue;
    (IsCarrierLink(i.name) ? carrier : local) = true;
  }
  // Local wins over carrier: with both "wlan0" and "wwan0" usable the answer is the local network.
  if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

std::vector<NetworkInterface> Device::HostInterfaces() {
  std::vector<NetworkInterface> out;
  ifaddrs* list = nullptr;
  // An empty list makes ReachabilityOf answer NotReachable.
  if (getifaddrs(&list) != 0) return out;
  // getifaddrs lists an interface once per address; fold them by name.
  std::map<std::string, NetworkInterface> byName;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    // The first entry for a name creates the record. The flags are then combined with OR, so one
    // routable address is enough even if the others are link-local.
    NetworkInterface& i = byName[a->ifa_name];
    i.name = a->ifa_name;
    i.up |= (a->ifa_flags & IFF_UP) != 0;
    i.running |= (a->ifa_flags & IFF_RUNNING) != 0;
    i.loopback |= (a->ifa_flags & IFF_LOOPBACK) != 0;
    // An entry may come without an address; its flags still count.
    if (a->ifa_addr) i.routableAddress |= IsRoutable(a->ifa_addr);
  }
  freeifaddrs(list);
  for (auto& [name, i] : byName) out.push_back(std::move(i));
  return out;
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
  // Recorded before the launch, so OpenedURLs also lists addresses whose opener could not be
  // started. Refused addresses never get here.
  device->urls_.emplace_back(address);
  // Headless runs are tests and automation: they record the address and leave the desktop alone.
  if (device->host_.Headless()) return true;
  return device->Launch(std::string(address));
}

bool Device::Launch(const std::string& address) {
  std::string error;
  const pid_t pid = SpawnOpener(address, error);
  if (pid < 0) {
    Warn("Cannot open '{}': {}.", address, error);
    return false;
  }
  // Kept so that ReapChildren can collect the exit status; a finished child stays a zombie until
  // then. Success means that the opener started, not that it showed the page.
  children_.push_back(pid);
  return true;
}

pid_t Device::SpawnOpener(const std::string& address, std::string& error) {
  // Checked here as well as in OpenURL, so a caller that comes straight to this function is held
  // to the same rule.
  if (error = CheckAddress(address); !error.empty()) return -1;
  // No shell in between: the opener gets the address as its one argument. Its
  // stdin is /dev/null and its stdout our stderr, so it can neither eat a script
  // read from stdin nor write into the driver's JSON output.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  // argv takes pointers to mutable characters, hence the local copies; they must live until the
  // spawn call returns.
  std::string program = kOpener;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = -1;
  // Searches PATH for the opener. The error number comes back as the result, not in errno, which
  // is why strerror is given `result`.
  const int result = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    error = fmt::format("starting {} failed ({})", kOpener, std::strerror(result));
    return -1;
  }
  return pid;
}

const std::vector<std::string>& Device::OpenedURLs() {
  static const std::vector<std::string> kNone;
  return current_ ? current_->urls_ : kNone;
}

void Device::ReapChildren() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    // WNOHANG returns 0 while the child runs, and the pid is kept. A finished child returns its
    // own pid; an error means there is nothing left to wait for, so both are dropped.
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || r < 0;
  });
}

// ---- vibration, quit, settings ---------------------------------------------

void Device::Vibrate() {
  if (!current_) return;
  // Counted in headless runs too, and whether or not a controller is there to rumble.
  ++current_->vibrations_;
  if (!current_->host_.Headless()) current_->Rumble();
}

int Device::VibrationCount() { return current_ ? current_->vibrations_ : 0; }

void Device::Rumble() {
  // Started on first use and only once, to match the single quit in the destructor. After a
  // failure the next vibration tries again.
  if (!ownsControllerSubsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no controllers: counting is all
    ownsControllerSubsystem_ = true;
  }
  // Lets go of an unplugged controller so that the search below can pick another.
  if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  // Stops at the first controller that opens; one that fails to open leaves the pointer null and
  // the search goes on.
  for (int i = 0; !controller_ && i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  // The low-frequency motor runs at about three quarters of its range, the high-frequency one at
  // full.
  if (controller_) SDL_GameControllerRumble(controller_, 0xC000, 0xFFFF, kRumbleMilliseconds);
}

void Device::Quit() {
  if (ModuleHost* host = ModuleHost::CurrentOrNull()) host->Quit();
}

const DeviceSettings& Device::Settings() {
  Device* device = current_;
  if (!device) {
    const ModuleHost* host = ModuleHost::CurrentOrNull();
    if (!host) return DefaultSettings();
    EarlySettings& early = Early();
    // Read once per host and reused until a Device is constructed. That construction moves the
    // settings out and resets the slot, so references returned from here must not be held across
    // it.
    if (early.host != host || !early.settings) early = {host, LoadSettings(*host)};
    return *early.settings;
  }
  // Loaded on first use unless the constructor adopted early settings; later changes to the file
  // are not picked up by this Device.
  if (!device->settings_) device->settings_ = LoadSettings(device->host_);
  return *device->settings_;
}

// Forcing can only switch the reduction on; with it off, the user's setting decides.
bool Device::ReduceMotion() { return (current_ && current_->reduceMotionForced_) || Settings().reduceMotion; }

void Device::ForceReduceMotion(bool reduce) {
  if (current_) current_->reduceMotionForced_ = reduce;
}

}  // namespace rt
