/*
 * Keeps one fault in force for the whole process and asks its rule about file operations.
 * Construction arms a fault and remembers the one before it; destruction puts that one back, so
 * faults must end in the reverse order of their construction. The lock covers the rules too, whose
 * state may change with a call.
 */
#include "basekit/FileFault.h"

#include "basekit/CritSect.h"

#include <utility>

namespace {

std::atomic<FileFault*> armedFault = nullptr;
CritSect faultSync;

FileFault::Rule nthOperation(unsigned n, FileFault::Duration duration)
{
    return [=, count = 0u](FileOperation operation, const std::wstring&) mutable {
        ++count;
        // With n = 2, a lasting fault fails operations 2, 3 and so on, but a Delete only if it is
        // itself the second.
        const bool lasts = duration == FileFault::Duration::Lasting && operation != FileOperation::Delete;
        return count == n || (count > n && lasts);
    };
}

} // namespace

FileFault::FileFault(unsigned n, Duration duration) : FileFault(nthOperation(n, duration)) {}

FileFault::FileFault(Rule rule, std::uint32_t error) : m_rule(std::move(rule)), m_error(error)
{
    arm();
}

FileFault::FileFault(Rule rule, Effect effect) : m_rule(std::move(rule)), m_effect(effect)
{
    arm();
}

void FileFault::arm()
{
    const std::scoped_lock lock(faultSync);
    m_previous = armedFault.exchange(this);
}

FileFault::~FileFault()
{
    const std::scoped_lock lock(faultSync);
    armedFault = m_previous;
}

bool FileFault::strikes(FileOperation operation, const std::wstring& path)
{
    if (!armedFault) return false;
    const std::scoped_lock lock(faultSync);
    FileFault* fault = armedFault;
    // The effect is compared first: a rule may count its calls, and a disk write asks both
    // queries, which would count it twice.
    if (!fault || fault->m_effect != Effect::Failure || !fault->m_rule(operation, path)) return false;
    fault->m_struck = true;
    if (fault->m_error != 0)
        ::SetLastError(fault->m_error);
    else
        ::SetLastError(operation == FileOperation::Write ? ERROR_DISK_FULL : ERROR_IO_DEVICE);
    return true;
}

bool FileFault::losesWrite(const std::wstring& path)
{
    if (!armedFault) return false;
    const std::scoped_lock lock(faultSync);
    FileFault* fault = armedFault;
    if (!fault || fault->m_effect != Effect::LostWrite || !fault->m_rule(FileOperation::Write, path)) return false;
    fault->m_struck = true;
    return true;
}
