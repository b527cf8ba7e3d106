/*
 * Checks how a second launch hands its file names to the first over a local socket. claim makes an
 * instance the listener or passes its names to one that listens already, while listen and handOver
 * exercise the two halves separately. Both instances live in this process and meet through the
 * same server name. Names arrive through onHandOver as the event loop turns, so the tests wait
 * with SpinUntil after sending.
 */
#include "lumicast/ui/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_test_support.h"

namespace lumicast::ui {
namespace {

using testing::SpinUntil;

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    // Built from dir_, which must therefore stay declared above it, since members are initialised
    // in order of declaration.
    QString name_ = dir_.filePath(QStringLiteral("lumicast-test"));
};

TEST_F(SingleInstanceTest, ASecondLaunchHandsItsNamesToTheFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"file names", {"/srv/show.lmf", "/srv/a b.lmf"}},
        {"no names: only to the front", {}},
    };
    SingleInstance first(name_);
    ASSERT_EQ(first.claim({}), SingleInstance::Role::Listening);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> received;
        // Set anew for each case, because it captures that case's own list by reference.
        first.onHandOver = [&](const std::vector<std::string>& names) { received.push_back(names); };

        SingleInstance second(name_);
        EXPECT_EQ(second.claim(c.names), SingleInstance::Role::HandedOver);
        ASSERT_TRUE(SpinUntil([&] { return !received.empty(); }));
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0], c.names);
    }
}

TEST_F(SingleInstanceTest, NobodyListeningMeansNoHandOver) {
    SingleInstance lone(name_);
    EXPECT_FALSE(lone.handOver({"/srv/show.lmf"}, 200));
}

TEST_F(SingleInstanceTest, ALeftOverSocketIsRemoved) {
    {
        // A plain file occupies the server's path, and listening must succeed in spite of it.
        QFile stale(name_);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance first(name_);
    EXPECT_EQ(first.claim({}), SingleInstance::Role::Listening);
    std::vector<std::string> got;
    bool arrived = false;
    first.onHandOver = [&](const std::vector<std::string>& names) {
        got = names;
        arrived = true;
    };
    SingleInstance second(name_);
    EXPECT_TRUE(second.handOver({"/x.lmf"}));
    ASSERT_TRUE(SpinUntil([&] { return arrived; }));
    EXPECT_EQ(got, std::vector<std::string>{"/x.lmf"});
}

TEST_F(SingleInstanceTest, OnlyTheUserMayConnect) {
    SingleInstance first(name_);
    ASSERT_TRUE(first.listen());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(first.fullServerName()).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The mask covers the bits of group and others: mode 0600 gives 0 and passes, 0660 gives 060
    // and fails.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST(SingleInstanceName, IsPerUser) {
    const QString name = SingleInstance::DefaultServerName();
    EXPECT_TRUE(name.endsWith(QStringLiteral("lumicast-%1").arg(static_cast<qulonglong>(::getuid()))));
    EXPECT_TRUE(QDir::isAbsolutePath(name));
}

}  // namespace
}  // namespace lumicast::ui
