#pragma once
// The automation words of the engine modules (`tap`, `screenshot`, `text NAME`,
// `ads reward`, `network off`, ...). They live with the driver, which sits above
// the modules: a module knows nothing of scripts. Added once per process, before
// the first word is looked up (DriverExtensions).
namespace rt {

void AddInputWords();
void AddUiWords();
void AddRenderWords();
void AddAudioWords();
void AddAdsWords();
void AddDeviceWords();
// objects, bullets, memory: the counts a soak run watches for leaks.
void AddHealthWords();

}  // namespace rt
