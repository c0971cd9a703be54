// Where libFuzzer is not there (GCC builds), this main runs a target the way the CI and
// `./dev fuzz` run libFuzzer, with the part of its command line they use:
//   fuzz_<target> [-runs=N] [-max_total_time=S] [-seed=S] [-timeout=T] [-artifact_prefix=P] dir...
// It replays every file of the folders, then mutates them until N runs or S seconds, whichever
// comes first (neither given: the replay alone). The mutations follow the seed (1 by default), so
// a crash comes back with the same command line; an input that crashed, or ran longer than T
// seconds, is also written to <P>crash-input.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The sanitizers' runtime, which reports and exits without a signal, is linked only with them.
#if defined(__SANITIZE_ADDRESS__)
#define CAKERUN_HAVE_SANITIZER_INTERFACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAKERUN_HAVE_SANITIZER_INTERFACE 1
#endif
#endif
#ifdef CAKERUN_HAVE_SANITIZER_INTERFACE
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the crash handlers write out; set before each run, read only from a dying process.
const Bytes* current = nullptr;
std::string crashPath;

void WriteCurrentInput() {
    if (current == nullptr) {
        return;
    }
    const int fd = ::open(crashPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return;
    }
    std::size_t written = 0;
    while (written < current->size()) {
        const ssize_t n = ::write(fd, current->data() + written, current->size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    static const char note[] = "mutation_driver: the input that crashed is in the crash file\n";
    [[maybe_unused]] const ssize_t ignored = ::write(2, note, sizeof note - 1);
}

extern "C" void OnFatalSignal(int signal) {
    WriteCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallCrashHandlers() {
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM}) {
        std::signal(signal, OnFatalSignal);
    }
#ifdef CAKERUN_HAVE_SANITIZER_INTERFACE
    __sanitizer_set_death_callback(WriteCurrentInput);
#endif
}

struct Options {
    long long runs = 0;
    double seconds = 0.0;
    std::uint32_t seed = 1;
    unsigned timeout = 0;
    std::string artifactPrefix;
    std::vector<std::string> folders;
};

bool Flag(std::string_view arg, std::string_view name, std::string& value) {
    if (arg.substr(0, name.size()) != name) {
        return false;
    }
    value = std::string(arg.substr(name.size()));
    return true;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string value;
        if (Flag(arg, "-runs=", value)) {
            options.runs = std::stoll(value);
        } else if (Flag(arg, "-max_total_time=", value)) {
            options.seconds = std::stod(value);
        } else if (Flag(arg, "-seed=", value)) {
            options.seed = static_cast<std::uint32_t>(std::stoul(value));
        } else if (Flag(arg, "-timeout=", value)) {
            options.timeout = static_cast<unsigned>(std::stoul(value));
        } else if (Flag(arg, "-artifact_prefix=", value)) {
            options.artifactPrefix = value;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "mutation_driver: unknown option %s\n", argv[i]);
            std::exit(2);
        } else {
            options.folders.emplace_back(arg);
        }
    }
    return options;
}

std::vector<Bytes> ReadCorpus(const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders) {
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory order differs between machines; the mutations must not.
    std::sort(files.begin(), files.end());
    std::vector<Bytes> corpus;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return corpus;
}

// Bytes that make parsers take their edge paths: digits, signs, brackets, quotes, separators.
constexpr std::string_view Interesting = "0123456789-+.eE[]{}\":,\n #\\";

class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    Bytes Mutate(const std::vector<Bytes>& corpus) {
        Bytes input = corpus[Below(corpus.size())];
        const std::size_t edits = 1 + Below(4);
        for (std::size_t i = 0; i < edits; ++i) {
            Edit(input, corpus);
        }
        return input;
    }

  private:
    std::size_t Below(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    void Edit(Bytes& input, const std::vector<Bytes>& corpus) {
        const std::size_t at = Below(input.size() + 1);
        switch (Below(6)) {
            case 0:
                if (at < input.size()) {
                    input[at] ^= static_cast<std::uint8_t>(1u << Below(8));
                }
                break;
            case 1:
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<std::uint8_t>(Interesting[Below(Interesting.size())]));
                break;
            case 2:
                if (at < input.size()) {
                    input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                                input.begin() + static_cast<std::ptrdiff_t>(
                                                    std::min(input.size(), at + 1 + Below(8))));
                }
                break;
            case 3: {
                // A repeated run nests brackets or lengthens numbers.
                const std::size_t length = std::min(input.size() - at, 1 + Below(16));
                const Bytes run(input.begin() + static_cast<std::ptrdiff_t>(at),
                                input.begin() + static_cast<std::ptrdiff_t>(at + length));
                for (std::size_t times = 1 + Below(64); times > 0; --times) {
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), run.begin(),
                                 run.end());
                }
                break;
            }
            case 4: {
                const Bytes& other = corpus[Below(corpus.size())];
                const std::size_t from = Below(other.size() + 1);
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                             other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                break;
            }
            default:
                input.resize(at);
                break;
        }
    }

    std::mt19937 random_;
};

// A hang is a fault too: the alarm ends the run the way a crash would.
void Run(const Bytes& input, unsigned timeout) {
    current = &input;
    ::alarm(timeout);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ::alarm(0);
    current = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    crashPath = options.artifactPrefix + "crash-input";
    InstallCrashHandlers();
    std::vector<Bytes> corpus = ReadCorpus(options.folders);
    if (corpus.empty()) {
        corpus.emplace_back();
    }
    for (const Bytes& input : corpus) {
        Run(input, options.timeout);
    }
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    Mutator mutator(options.seed);
    long long done = 0;
    while ((options.runs > 0 || options.seconds > 0.0) &&
           (options.runs == 0 || done < options.runs) &&
           (options.seconds == 0.0 || elapsed() < options.seconds)) {
        Run(mutator.Mutate(corpus), options.timeout);
        ++done;
    }
    std::printf("mutation_driver: %zu inputs replayed, %lld mutations in %.1f s, seed %u\n",
                corpus.size(), done, elapsed(), options.seed);
    return 0;
}
