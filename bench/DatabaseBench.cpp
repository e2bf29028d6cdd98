// The object database: a commit must cost what changed, whatever the size of the project.
#include "bench/Measure.h"
#include "tests/objstore/Node.h"

#include <string>
#include <vector>

namespace {

using test::Node;

constexpr int SmallDatabase = 300;
constexpr int LargeDatabase = 30'000;

struct Database {
    // Works in a temporary file, as an XML project does; the document itself is never written.
    sptr<CIDB> db = createObjectDB(L"unsaved.px", &test::nodeFactory);
    std::vector<sptr<Node>> nodes;

    explicit Database(int size)
    {
        constexpr int ChildrenEach = 10;
        bench::require(db != nullptr, "creating the database");
        db->setRoot(nodes.emplace_back(makeCounted<Node>()).get());
        for (int number = 1; number < size; ++number)
            nodes.push_back(nodes[number / ChildrenEach]->createChild(number));
        bench::require(db->commitChanges(), "the first commit");
    }
};

double millisecondsPerThousandCommits(Database& database)
{
    constexpr std::size_t Stride = 7919; // a prime, which spreads the changes over the file
    std::size_t next = 0;
    return bench::medianMilliseconds([&] {
        for (int commit = 0; commit < 1000; ++commit) {
            Node& node = *database.nodes[(next += Stride) % database.nodes.size()];
            node.setValue(node.value + 1);
            bench::require(database.db->commitChanges(), "a commit");
        }
    });
}

} // namespace

void bench::run()
{
    report("Database: insert and commit 30,000 objects", medianMilliseconds([] { Database{LargeDatabase}; }), "ms");

    Database small(SmallDatabase);
    Database large(LargeDatabase);
    const double smallCommits = millisecondsPerThousandCommits(small);
    const double largeCommits = millisecondsPerThousandCommits(large);
    report("Database: 1,000 commits of one change among 30,000 objects", largeCommits, "ms");
    report("Database: a commit among 30,000 objects against one among 300", largeCommits / smallCommits, "x", 2);

    const auto findAll = [&] {
        for (const sptr<Node>& node : large.nodes)
            require(large.db->getObject(node->getUIDRef()) == node, "a look-up");
    };
    report("Database: find 30,000 objects by id", medianMilliseconds(findAll), "ms");

    const auto changeAll = [&] {
        for (const sptr<Node>& node : large.nodes)
            node->setValue(node->value + 1);
        require(large.db->commitChanges(), "a commit");
    };
    report("Database: change and commit 30,000 objects", medianMilliseconds(changeAll), "ms");
    report("Database: undo that", medianMilliseconds([&] { require(large.db->undo(), "undo"); }), "ms");
}
