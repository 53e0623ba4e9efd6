#include <SDL.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

extern char** environ;

// The desktop's side of Device: network interfaces from the host, links through
// the desktop's opener, vibration as a controller's rumble.
namespace rt {

namespace {

constexpr const char* kOpener = "xdg-open";
constexpr Uint32 kRumbleMilliseconds = 250;  // about a phone's default short vibration

bool IsRoutable(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    const uint32_t host = ntohl(in->sin_addr.s_addr);
    return (host >> 16) != 0xA9FE && (host >> 24) != 127;  // not 169.254/16, not 127/8
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
  }
  return false;
}

}  // namespace

std::vector<NetworkInterface> Device::HostInterfaces() {
  std::vector<NetworkInterface> out;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return out;
  // getifaddrs lists an interface once per address; fold them by name.
  std::map<std::string, NetworkInterface> byName;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    NetworkInterface& i = byName[a->ifa_name];
    i.name = a->ifa_name;
    i.up |= (a->ifa_flags & IFF_UP) != 0;
    i.running |= (a->ifa_flags & IFF_RUNNING) != 0;
    i.loopback |= (a->ifa_flags & IFF_LOOPBACK) != 0;
    if (a->ifa_addr) i.routableAddress |= IsRoutable(a->ifa_addr);
  }
  freeifaddrs(list);
  for (auto& [name, i] : byName) out.push_back(std::move(i));
  return out;
}

bool Device::Launch(const std::string& address) {
  std::string error;
  const pid_t pid = SpawnOpener(address, error);
  if (pid < 0) {
    Warn("Cannot open '{}': {}.", address, error);
    return false;
  }
  children_.push_back(pid);
  return true;
}

pid_t Device::SpawnOpener(const std::string& address, std::string& error) {
  if (error = CheckAddress(address); !error.empty()) return -1;
  // No shell in between: the opener gets the address as its one argument. Its
  // stdin is /dev/null and its stdout our stderr, so it can neither eat a script
  // read from stdin nor write into the driver's JSON output.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  std::string program = kOpener;
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = -1;
  const int result = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    error = fmt::format("starting {} failed ({})", kOpener, std::strerror(result));
    return -1;
  }
  return pid;
}

void Device::ReapChildren() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || r < 0;
  });
}

void Device::Rumble() {
  if (!ownsControllerSubsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no controllers: counting is all
    ownsControllerSubsystem_ = true;
  }
  if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  for (int i = 0; !controller_ && i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  if (controller_) SDL_GameControllerRumble(controller_, 0xC000, 0xFFFF, kRumbleMilliseconds);
}

}  // namespace rt
