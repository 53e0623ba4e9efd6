// TEMPORARY entry point until the driver's RunMain lands.
#include "engine/platform/App.h"

int main() {
  rt::App app;
  if (!app.Start()) return 2;
  for (int i = 0; i < 10; ++i) app.Step();
  return 0;
}
