// Device services: reachability and its overrides, the address check and the
// opener, vibration counting, quitting, and the settings file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/device/Device.h"
#include "engine/driver/DriverExtensions.h"
#include "tests/support/WarningCapture.h"

namespace rt {
namespace {

using R = NetworkReachability;

// Gives each test a temporary directory named after it and at most one running App, whose data
// lives inside that directory.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("skybolt_device_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run may have left if it died before TearDown.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The App's data directory lies inside dir_, so the App is destroyed before the directory is
    // removed.
    app_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Replaces any running App, so a reference from an earlier call, and a FakeDriver built on it,
  // must not be used after calling this again.
  App& StartApp(bool offline = false) {
    AppOptions options;
    options.headless = true;
    options.offline = offline;
    options.dataDir = dir_ / "data";
    options.startScene = -1;
    app_.reset();  // one app at a time, as in a real launch
    app_ = std::make_unique<App>(options);
    return *app_;
  }
  std::filesystem::path dir_;
  std::unique_ptr<App> app_;
};

// Stands in for a script run so that tests can call registered commands and expressions directly.
// It records a failure instead of stopping, and a failStatus of 0 means that no command has
// failed. It keeps a reference to the App, which must outlive it.
class FakeDriver : public DriverContext {
 public:
  explicit FakeDriver(App& app) : app_(app) {}
  App& app() override { return app_; }
  void RunFrames(int) override {}
  void Fail(int status, std::string message) override {
    failStatus = status;
    failMessage = std::move(message);
  }
  int Line() const override { return 1; }
  int failStatus = 0;
  std::string failMessage;

 private:
  App& app_;
};

// Builds an interface that counts as usable, so that a case can switch off one flag and show that
// this flag alone rules the interface out.
NetworkInterface Up(std::string name) { return {std::move(name), true, true, false, true}; }

TEST(ReachabilityTest, ComesFromTheUsableInterfaces) {
  NetworkInterface loopback{"lo", true, true, true, true};
  NetworkInterface down = Up("eth0");
  down.up = false;
  NetworkInterface noCarrier = Up("eth1");
  noCarrier.running = false;
  NetworkInterface linkLocalOnly = Up("wlan0");
  linkLocalOnly.routableAddress = false;
  struct Case {
    std::vector<NetworkInterface> interfaces;
    R expected;
  };
  // The kind of network is told from the interface name: eth, wlp and wlan count as local, while
  // wwan, rmnet and ppp count as carrier. With both present the local network wins, even though
  // the carrier is listed first. Loopback, down, carrierless and link-local interfaces add
  // nothing, alone or together.
  const Case cases[] = {
      {{}, R::NotReachable},
      {{loopback}, R::NotReachable},
      {{loopback, down, noCarrier, linkLocalOnly}, R::NotReachable},
      {{loopback, Up("eth0")}, R::ReachableViaLocalAreaNetwork},
      {{Up("wlp2s0")}, R::ReachableViaLocalAreaNetwork},
      {{Up("wwan0")}, R::ReachableViaCarrierDataNetwork},
      {{Up("rmnet_data0")}, R::ReachableViaCarrierDataNetwork},
      {{Up("ppp0")}, R::ReachableViaCarrierDataNetwork},
      {{Up("wwan0"), Up("wlan0")}, R::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) {
    std::string names;
    for (auto& i : c.interfaces) names += i.name + " ";
    EXPECT_EQ(Device::ReachabilityOf(c.interfaces), c.expected) << names;
  }
}

TEST_F(DeviceTest, OfflineAndTheDriverForceReachability) {
  App& app = StartApp(true);
  EXPECT_EQ(Device::Reachability(), R::NotReachable);

  // The command is taken from the registry by its word, so this also covers its registration.
  const DriverCommand* network = DriverExtensions::FindCommand("network");
  ASSERT_NE(network, nullptr);
  FakeDriver driver(app);
  (*network)(driver, {"on"});
  // The driver's word beats the offline option that the App was started with.
  EXPECT_EQ(Device::Reachability(), R::ReachableViaLocalAreaNetwork);
  (*network)(driver, {"off"});
  EXPECT_EQ(Device::Reachability(), R::NotReachable);
  EXPECT_EQ(driver.failStatus, 0);
  (*network)(driver, {"maybe"});
  // An argument other than on or off is reported through Fail with status 2; the two valid calls
  // before it left the status at 0.
  EXPECT_EQ(driver.failStatus, 2);

  // Clearing the override goes back to the host's interfaces, although this App was started
  // offline.
  Device::SetNetworkOverride(std::nullopt);
  // The expected value is computed from the same host data, because the network of the machine
  // running the test is not known in advance.
  EXPECT_EQ(Device::Reachability(), Device::ReachabilityOf(Device::HostInterfaces()));
  StartApp(false);
  EXPECT_EQ(Device::Reachability(), Device::ReachabilityOf(Device::HostInterfaces()))
      << "a new app starts from the host again";
}

TEST(AddressCheckTest, OnlyPlainHttpAndHttpsAddressesPass) {
  // The scheme is matched without regard to case, and shell characters are accepted. The check
  // judges the form of an address; keeping such characters away from a shell is left to the way
  // the opener is started.
  for (const char* ok : {"https://store.example.com/apps/details?id=com.skybolt.game", "http://example.com",
                         "HTTPS://EXAMPLE.COM/a#b", "https://example.com/$(reboot);`id`|&"})
    EXPECT_EQ(Device::CheckAddress(ok), "") << ok;
  struct Case {
    std::string address;
    const char* reason;
  };
  const Case refused[] = {
      {"", "empty"},
      {"ftp://example.com", "only http and https"},
      {"file:///etc/passwd", "only http and https"},
      {"javascript:alert(1)", "only http and https"},
      {"example.com", "only http and https"},
      {"--help", "only http and https"},
      {"-https://example.com", "only http and https"},
      {"http:/example.com", "only http and https"},
      {"https://", "no host"},
      {"https:///etc/passwd", "no host"},
      {"https://example.com/a b", "whitespace"},
      {"https://example.com/\n--x", "whitespace"},
      {"https://example.com/\t", "whitespace"},
      {std::string("https://example.com/\0x", 22), "whitespace"},
      {"https://example.com/\x7f", "whitespace"},
      {"https://example.com/" + std::string(3000, 'a'), "longer than"},
  };
  for (const Case& c : refused) {
    const std::string reason = Device::CheckAddress(c.address);
    // The table holds just a fragment of each reason, so the rest of the wording can change
    // freely.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.address << " gave: " << reason;
  }
}

TEST_F(DeviceTest, HeadlessRecordsAcceptedAddressesAndWarnsAboutRefusedOnes) {
  App& app = StartApp();
  // Created after the App has started, so that warnings from startup do not enter the count.
  test::WarningCapture warnings;
  EXPECT_TRUE(Device::OpenURL("https://example.com/privacy"));
  EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
  // The newline must appear in the log as the four characters \x0a. Written raw, it would let the
  // rest of the address pass for a log line of its own.
  EXPECT_FALSE(Device::OpenURL("https://example.com/\nforged log line"));
  EXPECT_EQ(warnings.Count(), 2);
  EXPECT_NE(warnings.Last().find("Refused to open 'https://example.com/\\x0aforged"), std::string::npos)
      << "control characters are escaped: " << warnings.Last();
  // A headless App keeps a list of accepted addresses, and the two refused ones must not be in it.
  EXPECT_EQ(Device::OpenedURLs(), std::vector<std::string>{"https://example.com/privacy"});

  FakeDriver driver(app);
  EXPECT_EQ((*DriverExtensions::FindExpression("urls"))(driver, {}),
            nlohmann::json::array({"https://example.com/privacy"}));
}

TEST_F(DeviceTest, TheOpenerGetsTheAddressAsItsOneArgument) {
  // A stand-in opener on PATH that writes down what it was given.
  const auto bin = dir_ / "bin";
  std::filesystem::create_directories(bin);
  const auto record = dir_ / "args.txt";
  {
    // The inner block closes the script before it is run. Buffered text could otherwise be
    // missing, and Linux can refuse to execute a file that is still open for writing.
    std::ofstream script(bin / "xdg-open");
    // The script writes its argument count on the first line and its first argument on the second,
    // which is the order they are read back in below.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
  }
  // A file created through ofstream has no execute permission, and without it the PATH search
  // would not run the script.
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  // getenv returns null for an unset variable, from which a std::string cannot be built. The value
  // is copied because setenv may invalidate the pointer.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The test's directory goes first so that its xdg-open is found ahead of an installed one.
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

  // A shell would split this at the semicolon and the ampersand and would expand the $(...) and
  // the backquotes. Arriving unchanged as one argument shows that no shell interpreted it.
  const std::string address = "https://example.com/a?x=$(touch%20pwned);`id`&y='q'";
  std::string error;
  const pid_t pid = Device::SpawnOpener(address, error);
  // PATH is restored before the first ASSERT, so a failure cannot leave the changed value to later
  // tests in the process.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_GT(pid, 0) << error;
  int status = 0;
  // Waiting for the child makes sure that the record is complete before it is read, and also reaps
  // the process.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  std::ifstream in(record);
  std::string count, argument;
  std::getline(in, count);
  std::getline(in, argument);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, address);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));

  // A refused address gives -1 and a reason instead of a process id, so there is nothing to wait
  // for.
  EXPECT_EQ(Device::SpawnOpener("file:///etc/passwd", error), -1);
  EXPECT_NE(error.find("only http and https"), std::string::npos);
}

TEST_F(DeviceTest, VibrationsAreCountedAndQuitEndsTheApp) {
  App& app = StartApp();
  EXPECT_EQ(Device::VibrationCount(), 0);
  Device::Vibrate();
  Device::Vibrate();
  EXPECT_EQ(Device::VibrationCount(), 2);
  FakeDriver driver(app);
  EXPECT_EQ((*DriverExtensions::FindExpression("vibrations"))(driver, {}), 2);

  EXPECT_FALSE(app.QuitRequested());
  // Quit raises a request on the App and returns; the object stays usable, as the next line shows.
  Device::Quit();
  EXPECT_TRUE(app.QuitRequested());
  StartApp();
  // The count belongs to one App's lifetime, so a new App starts again from zero.
  EXPECT_EQ(Device::VibrationCount(), 0);
}

TEST_F(DeviceTest, SettingsComeFromTheConfigFileWithDefaults) {
  // Expected values come from a default-constructed DeviceSettings, so changing a default does not
  // mean editing the table.
  const DeviceSettings defaults;
  struct Case {
    const char* file;  // nullptr: no file
    std::string identifier;
    std::string storePage;
    bool warns;
  };
  const Case cases[] = {
      {nullptr, defaults.applicationIdentifier, defaults.StoreAppPage(), false},
      {R"({"applicationIdentifier": "com.example.jet"})", "com.example.jet",
       defaults.storeAppPageBase + "com.example.jet", false},
      {R"({"applicationIdentifier": "a.b", "storeAppPageBase": "https://s.example/?id="})", "a.b",
       "https://s.example/?id=a.b", false},
      {R"({"applicationIdentifier": )", defaults.applicationIdentifier, defaults.StoreAppPage(), true},
      {R"({"applicationIdentifier": 7})", defaults.applicationIdentifier, defaults.StoreAppPage(), true},
      {R"({"applicationIdentifer": "typo"})", defaults.applicationIdentifier, defaults.StoreAppPage(), true},
      {R"([])", defaults.applicationIdentifier, defaults.StoreAppPage(), true},
  };
  // A class-level link computed when statics reset, before the device is installed.
  static std::string storePageAtReset;
  Statics::Register("DeviceTest.storePageAtReset", [] { storePageAtReset = Device::StoreAppPage(); });
  const auto config = dir_ / "data/config";
  for (const Case& c : cases) {
    const char* label = c.file ? c.file : "no file";
    std::filesystem::create_directories(config);
    // Each pass starts without a file, so a case cannot read the settings of the one before.
    std::filesystem::remove(config / "settings.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // App starts.
    if (c.file) std::ofstream(config / "settings.json") << c.file;
    // Unlike in the address test, the capture comes before StartApp, because the settings are
    // already read while the App starts.
    test::WarningCapture warnings;
    App& app = StartApp();
    EXPECT_EQ(app.ConfigDir(), config);
    // The value seen during the statics reset must equal the one seen afterwards, so the config
    // file has to be readable that early.
    EXPECT_EQ(storePageAtReset, c.storePage) << label;
    EXPECT_EQ(Device::ApplicationIdentifier(), c.identifier) << label;
    EXPECT_EQ(Device::StoreAppPage(), c.storePage) << label;
    EXPECT_EQ(Device::DeveloperPage(), defaults.developerPage);
    Device::PrivacyPolicyPage();
    // By now the settings have been read several times, during the reset and through the getters
    // above, yet a bad file is reported once and not on each read.
    EXPECT_EQ(warnings.Count(), c.warns ? 1 : 0) << label;
    if (c.warns) {
      EXPECT_NE(warnings.Last().find("settings.json"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace rt
