/*
 * Opens a DDE conversation with the development environment and sends it bracketed commands. INIT
 * stores the settings, CONNECT opens the channel (starting the program once when the service does
 * not answer), EXECUTE and REGISTERTEMPLATECHAIN send over it, and KILL closes it. CHANNEL, 0
 * while closed, is the state they share, and each connection step goes to the log.
 */
#include "kqinstall/dde_client.h"

#include <chrono>

#include "rt/dde.h"
#include "rt/command_words.h"
#include "rt/errors.h"
#include "rt/ini.h"
#include "rt/programs.h"
#include "rt/thread.h"

namespace kq {
namespace {

constexpr auto kConnectPatience = std::chrono::seconds(30);
// Between two attempts, in hundredths: the retry loop gives the processor, the other threads
// and the desktop their turn for its 30 seconds.
constexpr int kRetryPause = 1;

std::uint8_t low_byte(std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

void DDELOGCLASS::LOG(std::string_view section, std::string_view key, std::string_view value) {
  if (FILE.blank()) FILE = ".\\KQDE.LOG";
  rt::PUTINI(section, key, value, FILE.clipped());
}

// Sets the service name and a time-out of 100, then goes through the settings INIT so both paths
// keep the same defaults.
void DDECLIENTCLASS::INIT(std::string_view exe) {
  DDE.APP = "ClarionWin";
  DDE.EXE = exe;
  DDE.TIMEOUT = 100;
  INIT(DDE);
}

void DDECLIENTCLASS::INIT(const Settings& settings) {
  DDE = settings;
  if (DDE.TIMEOUT == 0) DDE.TIMEOUT = 100;
}

std::int16_t DDECLIENTCLASS::EXECUTE(std::string_view command) {
  // With no channel nothing is sent, and the code returned is whatever the DDE layer last
  // reported.
  if (CHANNEL != 0) rt::dde::execute(CHANNEL, "[" + rt::CLIP(command) + "]");
  return static_cast<std::int16_t>(rt::dde::error_code());
}

std::int16_t DDECLIENTCLASS::REGISTERTEMPLATECHAIN(std::string_view file, std::uint8_t flag) {
  return EXECUTE("RegisterTemplateChain(" + rt::CLIP(file) + "," + std::to_string(flag) + ")");
}

void DDECLIENTCLASS::CLOSE() {
  if (CHANNEL != 0) rt::dde::close(CHANNEL);
  CHANNEL = 0;
}

void DDECLIENTCLASS::KILL() {
  if (CHANNEL != 0) CLOSE();
}

std::int32_t DDECLIENTCLASS::GETERRORCODE() { return DDEERRORCODE; }

std::string DDECLIENTCLASS::GETERROR() { return DDEERROR.str(); }

// Tries the channel; on failure starts EXE once and tries again, then retries every hundredth for
// up to 30 seconds from the start. Returns the channel's low byte, 0 when none opened.
std::uint8_t DDECLIENTCLASS::CONNECT() {
  log_.LOG("Connect", "App", DDE.APP);
  rt::dde::set_timeout(DDE.TIMEOUT == 0 ? 100 : DDE.TIMEOUT);
  log_.LOG("Connect", "Before Open Channel", DDE.APP);
  const auto start = rt::now();
  bool started = false;
  for (;;) {
    OPENCHANNEL();
    if (CHANNEL == 0 && !started) {
      log_.LOG("Connect", "Before Run", DDE.APP);
      const std::uint8_t result = RUNEXE();
      started = true;
      log_.LOG("Connect", "Run Error", std::to_string(result));
      continue;
    }
    if (CHANNEL == 0 && rt::now() - start <= kConnectPatience) {
      rt::sleep_for_hundredths(kRetryPause);
      continue;
    }
    break;
  }
  if (CHANNEL != 0) log_.LOG("Connect", "Run Error", std::to_string(CHANNEL));
  return low_byte(CHANNEL);
}

void DDECLIENTCLASS::OPENCHANNEL() {
  if (CHANNEL != 0) CLOSE();
  // Without a topic only the first 80 characters of the service name are used.
  if (DDE.TOPIC == nullptr)
    CHANNEL = rt::dde::connect(rt::CLIP(DDE.APP.view().substr(0, 80)));
  else
    CHANNEL = rt::dde::connect(rt::CLIP(DDE.APP), rt::CLIP(*DDE.TOPIC));
}

// A blank EXE starts nothing; a failed start keeps the error text and code for GETERROR and
// GETERRORCODE, and the channel is tried again either way.
std::uint8_t DDECLIENTCLASS::RUNEXE() {
  std::int32_t result = 0;
  if (!DDE.EXE.blank()) {
    result = rt::RUN(rt::quote_command_word(DDE.EXE.view()));
    if (result != 0) {
      DDEERROR = rt::ERROR();
      DDEERRORCODE = result;
    }
  }
  OPENCHANNEL();
  return low_byte(result);
}

}  // namespace kq
