// The installer's DDE client: connects to the development environment's service, starting
// its program when nobody answers, and logs every connection step to an INI-format file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/text.h"

namespace kq {

// Writes one value per key into the log file; a later entry under a key replaces the earlier.
class DDELOGCLASS {
 public:
  void LOG(std::string_view section, std::string_view key, std::string_view value);

  rt::text<155> FILE;  // blank until the first entry, then ".\KQDE.LOG" (the current directory)
};

class DDECLIENTCLASS {
 public:
  // The connection settings.
  struct Settings {
    rt::ctext<120> APP;                   // the DDE service
    rt::ctext<120> EXE;                   // the program to start when the service does not answer
    const std::string* TOPIC = nullptr;   // the topic; none by default
    std::int32_t TIMEOUT = 0;             // the DDE time-out in hundredths; 0 stands for 100
  };

  explicit DDECLIENTCLASS(DDELOGCLASS& log) : log_(log) {}
  virtual ~DDECLIENTCLASS() = default;

  void INIT(std::string_view exe);
  void INIT(const Settings& settings);
  std::int16_t EXECUTE(std::string_view command);
  std::int16_t REGISTERTEMPLATECHAIN(std::string_view file, std::uint8_t flag);
  void CLOSE();
  void KILL();

  virtual std::int32_t GETERRORCODE();
  virtual std::string GETERROR();
  virtual std::uint8_t CONNECT();
  virtual void OPENCHANNEL();
  virtual std::uint8_t RUNEXE();

  std::int32_t CHANNEL = 0;
  rt::ctext<125> DDEERROR;
  std::int32_t DDEERRORCODE = 0;
  Settings DDE;

 private:
  DDELOGCLASS& log_;
};

}  // namespace kq
