#include <emscripten.h>

#include "engine/device/Device.h"

// The browser's side of Device: the online state from navigator.onLine, kept
// current by the page's online and offline events; links in a new tab with no
// way back to this page; vibration through navigator.vibrate where it exists.
namespace rt {

namespace {

constexpr int kVibrateMilliseconds = 250;  // about a phone's default short vibration

// clang-format off
EM_JS(int, PageIsOnline, (), {
  if (Module.skyboltOnline === undefined) {
    Module.skyboltOnline = typeof navigator === "undefined" || navigator.onLine !== false;
    if (typeof window !== "undefined") {
      window.addEventListener("online", function() { Module.skyboltOnline = true; });
      window.addEventListener("offline", function() { Module.skyboltOnline = false; });
    }
  }
  return Module.skyboltOnline ? 1 : 0;
});

EM_JS(int, OpenInNewTab, (const char* address), {
  if (typeof window === "undefined") return 0;
  window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
  return 1;
});

EM_JS(void, PageVibrate, (int milliseconds), {
  if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

// The page is the one interface: a local network while the browser says it is online.
std::vector<NetworkInterface> Device::HostInterfaces() {
  const bool online = PageIsOnline() != 0;
  return {NetworkInterface{.name = "browser", .up = online, .running = online, .routableAddress = online}};
}

bool Device::Launch(const std::string& address) { return OpenInNewTab(address.c_str()) != 0; }

pid_t Device::SpawnOpener(const std::string&, std::string& error) {
  error = "a browser has no desktop opener";
  return -1;
}

void Device::ReapChildren() {}

void Device::Rumble() { PageVibrate(kVibrateMilliseconds); }

}  // namespace rt
