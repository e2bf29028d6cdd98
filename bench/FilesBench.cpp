// Opening and saving a plan, against the time that the platform's reader takes to do nothing with the same file.
#include "basekit/FileSystem.h"
#include "basekit/SaxReader.h"
#include "bench/Measure.h"
#include "objstore/DatabaseScopes.h"
#include "planstore/files/ProjectFiles.h"
#include "planstore/model/Model.h"

namespace {

// The parse errors are dropped here. A null database ends the program through require(), so
// callers dereference the result without a check of their own.
sptr<CIDB> openPlan(const std::wstring& plan)
{
    std::vector<ParseErrorInfo> errors;
    sptr<CIDB> database = openZintraDb(plan, false, errors);
    bench::require(database != nullptr, "opening the plan");
    return database;
}

double parseMilliseconds(const std::wstring& plan)
{
    // The handler ignores each element, which leaves the reader's own work as the whole of the
    // time. That figure is the divisor of both "against a bare parse" rows.
    struct Idle final : XMLReadContentHandler {
        bool startElement(const XMLElementRecord&) override { return true; }
        bool endElement(const XMLElementRecord&) override { return true; }
    } idle;
    SaxReader reader;
    reader.usePlatformReader(true);
    return bench::medianMilliseconds([&] { bench::require(reader.parseFile(plan, idle), "parsing the plan"); });
}

double openMilliseconds(const std::wstring& plan, int runs = 7)
{
    sptr<CIDB> database;
    // The database of the run before is released in the untimed step, so its destruction is not
    // charged to the next opening. The last one goes when the function returns, also after the
    // clock has stopped.
    return bench::medianMilliseconds([&] { database = openPlan(plan); }, [&] { database.reset(); }, runs);
}

// The opened plan, saved again and again into one copy, which in the end must be the file byte for byte.
class Saving {
public:
    explicit Saving(const std::wstring& plan) : m_plan(plan), m_database(openPlan(plan)) {}
    // Two objects with one m_copy would break the destructor: the first would delete the file that
    // the second still has to compare.
    Saving(const Saving&) = delete;
    Saving& operator=(const Saving&) = delete;
    ~Saving()
    {
        // The comparison sits in the destructor so that it judges the last save and stays out of
        // every timing. Only milliseconds() writes m_copy, so it must have run at least once
        // before the object goes. The plan's own file must still exist at this point too.
        bench::require(FileSystem::compareFiles(m_copy, m_plan), "saving byte for byte what was opened");
        FileSystem::deleteFile(m_copy);
    }

    double milliseconds(int runs = 7) const
    {
        return bench::medianMilliseconds(
            [&] { bench::require(saveDistributedDatabase(m_database.get(), m_copy), "saving"); }, {}, runs);
    }

private:
    std::wstring m_plan;
    sptr<CIDB> m_database;
    std::wstring m_copy = FileSystem::getTempFileName(L".px");
};

// A temporary file that holds the plan's tasks ten times over.
std::wstring writeTenfold(const std::wstring& plan)
{
    // Nine copies and the originals together make ten times the tasks.
    constexpr int Copies = 9;
    const sptr<CIDB> database = openPlan(plan);
    const CIProjectRoot project = rootOf(*database)->getProjectRoot();
    // A snapshot, because addTaskCopy() below adds to the project whose list this is. With p
    // phases, each of the nine rounds adds p more and the project ends with 10p; a vector taken
    // anew in each round would double the list instead.
    const std::vector<CITask> phases = project->tasks().toVector();
    for (int copy = 0; copy < Copies; ++copy) {
        const IdMappingGuard batch{database};
        for (const CITask& phase : phases)
            project->addTaskCopy(phase);
    }
    const std::wstring path = FileSystem::getTempFileName(L".px");
    bench::require(saveDistributedDatabase(database.get(), path), "saving the tenfold plan");
    // The file is the caller's to delete.
    return path;
}

// Reads what a scheduler reads, and gives the sum so that none of it can be skipped.
double readTasks(const ChildList<CIITask>& tasks)
{
    double sum = 0;
    for (const CITask& task : tasks) {
        // Groups add their own figures on top of those of their children, so the sum is no
        // meaningful total. The caller only requires it to be above zero.
        sum += task->getWork() + task->getProgress() + readTasks(task->tasks());
        if (const CIResource resource = assignedResourceOf(task)) sum += resource->getCostPerHour();
        for (const CIDependency& link : task->dependencies())
            sum += link->getPredecessor()->getStartTime();
    }
    return sum;
}

double removeAllMilliseconds(int tasks)
{
    sptr<CIDB> database;
    CIProjectRoot project;
    // A removal leaves nothing for the next run to remove, so each run gets a new database with a
    // flat list of empty tasks.
    const auto fill = [&] {
        database = createZintraDb();
        project = rootOf(*database)->createProjectRoot();
        for (int count = 0; count < tasks; ++count)
            project->createTask();
    };
    return bench::medianMilliseconds([&] { project->removeAllTasks(); }, fill);
}

// The copies keep their ids, as they do after a cut.
double pasteMilliseconds(const CIProjectRoot& project, int tasks)
{
    sptr<CIDB> clipboard;
    CIProjectRoot cut;
    // The clipboard is built anew for each run: the copies keep their ids, and a second paste from
    // the same clipboard would bring ids that the project already has.
    const auto fill = [&] {
        clipboard = createZintraDb();
        cut = rootOf(*clipboard)->createProjectRoot();
        for (int count = 0; count < tasks; ++count)
            cut->createTask();
    };
    const auto paste = [&] {
        const IdMappingGuard batch{project->getDB()};
        for (const CITask& task : cut->tasks())
            project->addTaskCopy(task);
    };
    // The pasted tasks stay in the project. Seven runs of 100 leave 700 more, so this belongs
    // after the other measurements on the same database.
    return bench::medianMilliseconds(paste, fill);
}

} // namespace

void bench::run()
{
    const std::wstring large = planPath(LargePlan);
    {
        const sptr<CIDB> database = openPlan(large);
        report("Files: memory with 10,000 tasks open", workingSetMegabytes(), "MB", 80);
        const CIProjectRoot project = rootOf(*database)->getProjectRoot();
        report("Model: read 10,000 tasks with their resources and predecessors",
               medianMilliseconds([&] { require(readTasks(project->tasks()) > 0, "reading"); }), "ms");
        report("Model: paste 100 tasks among 10,000", pasteMilliseconds(project, 100), "ms");
    }
    const double parse = parseMilliseconds(large);
    const double open = openMilliseconds(large);
    // The temporary object lives until the end of this statement, so its copy is compared and
    // deleted before the next line.
    const double save = Saving{large}.milliseconds();
    report("Files: open 10,000 tasks", open, "ms");
    report("Files: save 10,000 tasks", save, "ms");
    report("Files: opening against a bare parse", open / parse, "x", 4);
    report("Files: saving against a bare parse", save / parse, "x", 2);
    report("Model: remove a list of 10,000 tasks", removeAllMilliseconds(LargePlan), "ms");

    const std::wstring medium = planPath(MediumPlan);
    // Time in proportion to the tasks would give 10, and the goal of 13 leaves room for a little
    // more. Seven pairs need 7 times 3 openings of the large plan and 8 times 5 of the medium one.
    report("Files: opening 10,000 tasks against 1,000",
           medianRatio([&] { return openMilliseconds(large, 3); }, [&] { return openMilliseconds(medium, 5); }, 7), "x",
           13);
    {
        // Both plans stay open through all the pairs, so the ratio holds saving alone.
        const Saving saving{large};
        const Saving fewer{medium};
        report("Files: saving 10,000 tasks against 1,000",
               medianRatio([&] { return saving.milliseconds(3); }, [&] { return fewer.milliseconds(5); }, 7), "x", 13);
    }

    const std::wstring tenfold = writeTenfold(large);
    report("Files: opening 100,000 tasks against 10,000",
           medianRatio([&] { return openMilliseconds(tenfold, 1); }, [&] { return openMilliseconds(large, 3); }, 5),
           "x", 11);
    {
        const Saving saving{large};
        const Saving more{tenfold};
        report("Files: saving 100,000 tasks against 10,000",
               medianRatio([&] { return more.milliseconds(1); }, [&] { return saving.milliseconds(3); }, 5), "x", 13);
    }
    // The deletion has to wait for the block above, where the destructor of the larger plan's
    // object still compares its copy with this file.
    FileSystem::deleteFile(tenfold);
}
