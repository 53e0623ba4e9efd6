#pragma once
// Each engine module registers its component types and driver words once per
// process (Register*), and adds its subsystems to each new App (Install*).
// The files engine/<module>/<Module>Module.cpp define them.

namespace rt {

class App;

void RegisterPhysicsModule();
void RegisterInputModule();
void RegisterUiModule();
void RegisterRenderModule();
void RegisterAudioModule();
void RegisterTweenModule();
void RegisterBulletsModule();
void RegisterAdsModule();
void RegisterDeviceModule();

void InstallPhysicsModule(App& app);
void InstallInputModule(App& app);
void InstallUiModule(App& app);
void InstallRenderModule(App& app);
void InstallAudioModule(App& app);
void InstallTweenModule(App& app);
void InstallBulletsModule(App& app);
void InstallAdsModule(App& app);
void InstallDeviceModule(App& app);

}  // namespace rt
