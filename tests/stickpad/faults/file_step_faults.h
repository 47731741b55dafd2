#pragma once
// Fault injection at the file-system steps of a write (platform::FileStep):
// count the steps of an operation, then make its k-th step fail as a failing
// disk would, or end the process there as a power loss would (in a child
// made for it, so the test goes on in the parent).

#include "platform/replacement_file.h"

#include <cerrno>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace faults {

enum class AtStep {
    Count,    // only counts
    Fail,     // step k fails
    FailFrom, // step k and every later one fail (a disk that stays broken)
    Kill,     // the process ends at step k
};

// The exit code of a child ended at its step.
inline constexpr int KilledExitCode = 77;

struct StepPlan {
    AtStep action = AtStep::Count;
    int target = 0; // the step (from 1) that fails or kills
    int error = EIO;
    int seen = 0;
    std::string failedPath; // the file of the step that failed
    std::string onlyPath;   // when set, only steps on paths holding it count
};

inline StepPlan& Plan()
{
    static StepPlan plan;
    return plan;
}

inline int OnStep(platform::FileStep, const std::string& path)
{
    StepPlan& plan = Plan();
    if (!plan.onlyPath.empty() && path.find(plan.onlyPath) == std::string::npos)
        return 0;
    ++plan.seen;
    if (plan.action == AtStep::Count || plan.seen < plan.target ||
        (plan.seen > plan.target && plan.action != AtStep::FailFrom))
        return 0;
    if (plan.action == AtStep::Kill)
        ::_exit(KilledExitCode);
    plan.failedPath = path;
    return plan.error;
}

// Arms the hook for one operation; the destructor takes it away.
class StepFaults {
public:
    StepFaults(AtStep action, int target, int error = EIO, std::string onlyPath = {})
    {
        Plan() = StepPlan{action, target, error, 0, {}, std::move(onlyPath)};
        platform::SetFileStepHook(&OnStep);
    }
    ~StepFaults() { platform::SetFileStepHook(nullptr); }
    StepFaults(const StepFaults&) = delete;
    StepFaults& operator=(const StepFaults&) = delete;

    int Seen() const { return Plan().seen; }
    bool Fired() const { return Plan().seen >= Plan().target && Plan().target > 0; }
};

// Runs `work` in a child that ends at step k of it; answers whether the
// child was ended there (false: it finished before reaching step k).
template <typename Work> bool RunKilledAtStep(int k, Work work)
{
    pid_t child = ::fork();
    if (child == 0) {
        StepFaults faults(AtStep::Kill, k);
        work();
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == KilledExitCode;
}

} // namespace faults
