// SPDX-License-Identifier: GPL-3.0-or-later
// The files: reading, searching and replacing them, at their usual size and at
// a hostile 50 MB, in a temporary folder.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "converter_store.h"
#include "http_page.h"
#include "reference_rates.h"
#include "silent_window.h"
#include "text_file.h"
#include "transfer.h"

namespace {

using namespace tallimer;

// A temporary folder for the whole run, removed at exit. The name is never
// destroyed, so that the exit handler can still read it.
const std::string& Folder() {
  static const std::string* const folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tallimer-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return new std::string(pattern);
  }();
  static const int removed = std::atexit([] { std::filesystem::remove_all(*folder); });
  static_cast<void>(removed);
  return *folder;
}

// Filler lines of `megabytes` MB on disk, then the keys the readers look for.
std::string BigFile(int megabytes) {
  const std::string path = Folder() + "/big" + std::to_string(megabytes) + ".htm";
  if (!std::filesystem::exists(path)) {
    std::ofstream out(path, std::ios::binary);
    const std::string line = "<br>abcdefghijklmnopqrstuvwxyz<br>\r\r\n";
    for (size_t written = 0; written < static_cast<size_t>(megabytes) << 20;
         written += line.size()) {
      out << line;
    }
    out << "currencyDate='05/02/2001';\r\r\ncurrencyUSD=1.234567;\r\r\nBGCOLOR=2\r\r\n";
  }
  return path;
}

std::string ProgramConfig() {
  SilentWindow window(IDYES);
  ConverterStore store(&window);
  store.m_settings.m_strConfigFile = Folder() + "/Euro.cfg";
  store.SaveConfig();
  return store.m_settings.m_strConfigFile;
}

// ReadFile of the file at `path`, of `megabytes` MB, once per iteration.
void ReadWhole(benchmark::State& state, const std::string& path, std::int64_t megabytes) {
  for (auto _ : state) {
    CTextFile file;
    file.ReadFile(path);
    benchmark::DoNotOptimize(file.m_strText.data());
  }
  state.SetBytesProcessed(state.iterations() * (megabytes << 20));
}

void BM_ReadFile(benchmark::State& state) {
  ReadWhole(state, BigFile(static_cast<int>(state.range(0))), state.range(0));
}
BENCHMARK(BM_ReadFile)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

// A lookup of a key that `file`, of `megabytes` MB, does not hold, once per
// iteration.
void FindMissingKey(benchmark::State& state, CTextFile& file, std::int64_t megabytes) {
  file.m_strSeparator = "=";
  for (auto _ : state) {
    std::string v2, v3;
    benchmark::DoNotOptimize(file.FindRecord("Hide_13", v2, v3));
  }
  state.SetBytesProcessed(state.iterations() * (megabytes << 20));
}

// `unit` again and again, to `megabytes` MB.
std::string Repeated(const std::string& unit, std::int64_t megabytes) {
  const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
  std::string text;
  text.reserve(size);
  while (text.size() < size) text += unit;
  return text;
}

void BM_FindRecordOfAMissingKey(benchmark::State& state) {
  CTextFile file;
  file.ReadFile(BigFile(static_cast<int>(state.range(0))));
  FindMissingKey(state, file, state.range(0));
}
BENCHMARK(BM_FindRecordOfAMissingKey)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

// A text whose lines end in lone CRs: a key lookup stays linear in its size.
void BM_FindRecordInLoneCrLines(benchmark::State& state) {
  CTextFile file;
  file.SetText(Repeated("a\r", state.range(0)));
  FindMissingKey(state, file, state.range(0));
}
BENCHMARK(BM_FindRecordInLoneCrLines)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

// One line of 10 MB: cut as fields of one character (range 1) or as one field
// (range 0); a lookup of a missing key reads the line once and copies none of it.
void BM_FindRecordInOneLongLine(benchmark::State& state) {
  CTextFile file;
  file.SetText(Repeated(state.range(0) == 1 ? "a=" : "ab", 10));
  FindMissingKey(state, file, 10);
}
BENCHMARK(BM_FindRecordInOneLongLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadConfig(benchmark::State& state) {
  const std::string path = state.range(0) == 0 ? ProgramConfig() : BigFile(50);
  for (auto _ : state) {
    SilentWindow window(IDYES);
    ConverterStore store(&window);
    store.m_settings.m_strConfigFile = path;
    store.LoadConfig();
    benchmark::DoNotOptimize(store.m_nBackColor);
  }
}
BENCHMARK(BM_LoadConfig)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

// Euro.cfg (range 0) or Euro.htm (range 1) of `megabytes` MB: filler lines, then
// every key its reader looks up, as the converter writes them. Each lookup has to
// pass over the whole filler.
std::string KeysAtTheEnd(int kind, int megabytes) {
  const std::string path = Folder() + "/keys-at-the-end-" + std::to_string(kind) + "-" +
                           std::to_string(megabytes) + (kind == 0 ? ".cfg" : ".htm");
  if (!std::filesystem::exists(path)) {
    SilentWindow window(IDYES);
    ConverterStore store(&window);
    store.BuildCurrencyTable();
    store.m_currencies[20].m_bHidden = true;
    store.m_settings.m_strConfigFile = path + ".keys";
    store.m_settings.m_strRateFile = path + ".keys";
    if (kind == 0) {
      store.SaveConfig();
    } else {
      store.WriteRateFile("05/02/2001");
    }
    std::ofstream out(path, std::ios::binary);
    const std::string line = "filler line without any key of the converter, padded\r\r\n";
    for (size_t written = 0; written < static_cast<size_t>(megabytes) << 20;
         written += line.size()) {
      out << line;
    }
    out << std::ifstream(path + ".keys", std::ios::binary).rdbuf();
  }
  return path;
}

// One ReadFile of the file, to compare the readers with: LoadConfig and LoadRates
// read it as the lines go by, noting their keys' records in the same pass.
void BM_ReadFileWithKeysAtTheEnd(benchmark::State& state) {
  ReadWhole(state, KeysAtTheEnd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
            state.range(1));
}

// LoadConfig (rates:0) or LoadRates (rates:1) of the same file.
void BM_LoadWithKeysAtTheEnd(benchmark::State& state) {
  const bool rates = state.range(0) == 1;
  const std::string path = KeysAtTheEnd(rates ? 1 : 0, static_cast<int>(state.range(1)));
  for (auto _ : state) {
    SilentWindow window(IDYES);
    ConverterStore store(&window);
    store.BuildCurrencyTable();
    store.m_strRateDate = "04/01/2001";
    store.m_settings.m_strConfigFile = path;
    store.m_settings.m_strRateFile = path;
    if (rates) {
      store.LoadRates();
    } else {
      store.LoadConfig();
    }
    const bool read =
        rates ? store.m_strRateDate == "05/02/2001" : store.m_currencies[20].m_bHidden;
    if (!read) state.SkipWithError("the keys were not read");
  }
  state.SetBytesProcessed(state.iterations() * (state.range(1) << 20));
}

// Side by side: each reader next to the ReadFile of its file.
BENCHMARK(BM_ReadFileWithKeysAtTheEnd)
    ->ArgNames({"rates", "MB"})
    ->ArgsProduct({{0, 1}, {1, 10}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithKeysAtTheEnd)
    ->ArgNames({"rates", "MB"})
    ->ArgsProduct({{0, 1}, {1, 10}})
    ->Unit(benchmark::kMillisecond);

void BM_ApplyRateText(benchmark::State& state) {
  CTextFile file;
  file.ReadFile(BigFile(50));
  SilentWindow window(IDYES);
  ConverterStore store(&window);
  store.BuildCurrencyTable();
  for (auto _ : state) {
    store.ApplyRateText(file.m_strText);
    benchmark::DoNotOptimize(store.m_currencies[17].m_dRate);
  }
}
BENCHMARK(BM_ApplyRateText)->Unit(benchmark::kMillisecond);

// A document of the central bank's form of about `kilobytes` KB, each of its
// currencies another: the daily file is one of 1 KB; the largest the download
// accepts is 4 MB, read on the window's thread once it has arrived.
std::string ReferenceDocument(int kilobytes) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Envelope>\n<Cube>\n<Cube time='2025-03-14'>\n";
  for (int n = 0; text.size() < static_cast<size_t>(kilobytes) << 10; ++n) {
    text += "<Cube currency='C" + std::to_string(n) + "' rate='1.0882'/>\n";
  }
  return text + "</Cube>\n</Cube>\n</Envelope>\n";
}

void BM_ReadReferenceRates(benchmark::State& state) {
  const std::string text = ReferenceDocument(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ReferenceRates rates;
    std::string why;
    benchmark::DoNotOptimize(ReadReferenceRates(text, rates, why));
  }
}
BENCHMARK(BM_ReadReferenceRates)->Arg(1)->Arg(4096)->Unit(benchmark::kMillisecond);

// The atomic replace of the program's Euro.cfg: temporary file, fsync, rename.
void BM_SaveConfig(benchmark::State& state) {
  SilentWindow window(IDYES);
  ConverterStore store(&window);
  store.m_settings.m_strConfigFile = Folder() + "/Euro.cfg";
  for (auto _ : state) store.SaveConfig();
}
BENCHMARK(BM_SaveConfig)->Unit(benchmark::kMillisecond);

// A port on 127.0.0.1 that takes connections into its queue and never answers.
class SilentPort {
 public:
  SilentPort() : m_fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_fd, QUEUE) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    m_nPort = ntohs(address.sin_port);
  }
  ~SilentPort() { close(m_fd); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;

  static constexpr int QUEUE = 256;  // more connections than a run makes
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_nPort) + "/Euro.htm"; }

 private:
  int m_fd;
  int m_nPort = 0;
};

// From the Cancel of a download that waits for a silent server to the moment the
// download has returned.
void BM_CancelASilentDownload(benchmark::State& state) {
  const SilentPort server;
  for (auto _ : state) {
    Transfer transfer;
    CHttpPage page;
    page.m_pTransfer = &transfer;
    std::string text;
    std::thread download([&] { page.GetPage(server.Url(), text); });
    // Long enough for the request to have gone out and the download to wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = std::chrono::steady_clock::now();
    transfer.Cancel();
    download.join();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_CancelASilentDownload)
    ->UseManualTime()
    ->Iterations(SilentPort::QUEUE / 2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
