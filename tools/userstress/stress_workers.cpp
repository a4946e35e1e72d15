// The worker processes: each opens the engine DLL on the scratch device and stores words on the
// English list and the Chinese user dictionary, re-levels and learns some, and reports on a pipe
// every word the engine reported stored. The parent kills them at random and starts others.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "engine/api/candidate.h"
#include "platform/paths/device_path.h"
#include "platform/services/host_services.h"
#include "platform/text/utf16.h"
#include "tools/probe/surface_session.h"
#include "tools/userstress/stress_run.h"

namespace fs = std::filesystem;

namespace {

constexpr char kSurfaces[] = "Program Files/Skarlund/Surfaces";
// Characters of the Chinese words: each has a reading, so every word can be stored.
constexpr char16_t kChineseLetters[] = u"的一是不了人我在有他这中大来上国";
constexpr int kChineseBase = 16;
constexpr int kUserLevel = 4;
// How a worker ends when an engine could not use one of its dictionaries.
constexpr int kLostDictionaryExit = 4;

// A word no dictionary holds and no other worker makes: the worker's serial and its count.
std::u16string EnglishWord(int serial, int count) {
  std::u16string word = u"zq";
  for (long value = static_cast<long>(serial) * 100000 + count; value > 0; value /= 26)
    word.push_back(static_cast<char16_t>(u'a' + value % 26));
  return word;
}

std::u16string ChineseWord(int serial, int count) {
  std::u16string word;
  long value = static_cast<long>(serial) * 100000 + count;
  for (int i = 0; i < 6; ++i, value /= kChineseBase) word.push_back(kChineseLetters[value % kChineseBase]);
  return word;
}

void Report(int pipe, char kind, std::u16string_view word) {
  const std::string line = kind + Utf16ToUtf8(word) + "\n";
  [[maybe_unused]] const auto written = ::write(pipe, line.data(), line.size());
}

// An engine shows a message only when it can't use a dictionary, which leaves the worker without
// the user words it stores: that is a fault, so the worker ends, and the parent counts it as one.
class FaultingHostServices : public HostServices {
 public:
  int ShowMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT type) override {
    HostServices::ShowMessageBox(owner, text, caption, type);
    ::_exit(kLostDictionaryExit);
  }
};

[[noreturn]] void RunWorker(int serial, int pipe) {
  static FaultingHostServices services;
  InstallHostServices(&services);
  std::string error;
  const std::unique_ptr<SurfaceSession> session = SurfaceSession::Open(&error);
  SurfaceProvider* english = session ? session->Find(u"english") : nullptr;
  SurfaceProvider* chinese = session ? session->Find(u"chinese") : nullptr;
  if (!english || !chinese || !english->GetEngine() || !chinese->GetEngine()) ::_exit(3);
  LanguageEngine& englishEngine = *english->GetEngine();
  LanguageEngine& chineseEngine = *chinese->GetEngine();
  std::mt19937 random(static_cast<unsigned>(serial));
  std::vector<std::u16string> mine;
  for (int count = 0;; ++count) {
    // As the input method does, each word is looked up before it is added: a read of the files as
    // they are, which other processes have grown since this one last wrote.
    const std::u16string word = EnglishWord(serial, count);
    englishEngine.IsKnownWord(word.c_str(), 0, false);
    if (englishEngine.AddUserWord(word.c_str(), 0, kUserLevel, word) == 1) {
      Report(pipe, 'E', word);
      mine.push_back(word);
    }
    const std::u16string chineseWord = ChineseWord(serial, count);
    chineseEngine.IsKnownWord(chineseWord.c_str(), 0, false);
    if (chineseEngine.AddUserWord(chineseWord.c_str(), 0, kUserLevel, u"") == 1)
      Report(pipe, 'C', chineseWord);
    if (count % 10 == 9 && !mine.empty()) {
      // A change of level rewrites the whole list: the step that lost other processes' words.
      const std::u16string& chosen = mine[random() % mine.size()];
      const int level = static_cast<int>(random() % 8);
      englishEngine.SetWordPriority(Candidate(chosen.c_str(), 0), level);
      chineseEngine.SetWordPriority(Candidate(chineseWord.c_str(), 0), level);
      chineseEngine.LearnWord(chineseWord.c_str(), 0, u"");
    }
  }
}

pid_t StartWorker(int serial, int pipe) {
  const pid_t pid = ::fork();
  if (pid == 0) RunWorker(serial, pipe);
  return pid;
}

void Drain(int pipe, std::string& pending, StoredWords& words) {
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(pipe, buffer, sizeof buffer)) > 0)
    pending.append(buffer, static_cast<std::size_t>(got));
  std::size_t end = 0;
  while ((end = pending.find('\n')) != std::string::npos) {
    const std::u16string word = Utf8ToUtf16(std::string_view(pending).substr(1, end - 1));
    (pending[0] == 'E' ? words.english : words.chinese).insert(word);
    pending.erase(0, end + 1);
  }
}

}  // namespace

std::string MakeScratchDevice(const std::string& source) {
  char pattern[] = "/tmp/skarlund-userstress-XXXXXX";
  if (!::mkdtemp(pattern)) return {};
  const fs::path scratch = pattern;
  const fs::path from = fs::path(source) / kSurfaces;
  const fs::path to = scratch / kSurfaces;
  std::error_code error;
  fs::create_directories(to, error);
  fs::copy_file(from / "Lorimbe.dll", to / "Lorimbe.dll", error);
  for (const char* folder : {"english", "chinese"}) {
    if (error) break;
    fs::create_directories(to / folder, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(from / folder, error)) {
      const std::string name = entry.path().filename().string();
      if (name != "user_dic.txt" && name != "chs_user_dic.bin")
        fs::copy_file(entry.path(), to / folder / name, error);
    }
  }
  if (error) return {};
  SetDeviceRoot(scratch.string());
  return scratch.string();
}

StoredWords RunWorkers(const StressOptions& options, StressFigures& figures) {
  int pipe[2];
  StoredWords words;
  if (::pipe2(pipe, O_CLOEXEC) != 0) return words;
  ::fcntl(pipe[0], F_SETFL, O_NONBLOCK);
  int serial = 1;
  std::vector<pid_t> workers;
  for (int i = 0; i < options.processes; ++i) workers.push_back(StartWorker(serial++, pipe[1]));
  std::mt19937 random(12345);
  std::string pending;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
  const double meanPause = options.killsPerSecond > 0 ? 1.0 / options.killsPerSecond : options.seconds;
  std::exponential_distribution<double> pause(1.0 / meanPause);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(pause(random), options.seconds)));
    Drain(pipe[0], pending, words);
    for (pid_t& worker : workers) {
      int status = 0;
      if (::waitpid(worker, &status, WNOHANG) == worker) {  // died on its own
        ++figures.crashes;
        worker = StartWorker(serial++, pipe[1]);
      }
    }
    if (options.killsPerSecond == 0) continue;
    pid_t& victim = workers[random() % workers.size()];
    ::kill(victim, SIGKILL);
    ::waitpid(victim, nullptr, 0);
    ++figures.kills;
    victim = StartWorker(serial++, pipe[1]);
  }
  for (const pid_t worker : workers) {
    if (::waitpid(worker, nullptr, WNOHANG) == worker) {  // died on its own since the last look
      ++figures.crashes;
      continue;
    }
    ::kill(worker, SIGKILL);
    ::waitpid(worker, nullptr, 0);
    ++figures.kills;
  }
  ::close(pipe[1]);
  Drain(pipe[0], pending, words);
  ::close(pipe[0]);
  figures.englishStored = words.english.size();
  figures.chineseStored = words.chinese.size();
  return words;
}
