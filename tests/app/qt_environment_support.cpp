// One QApplication for the whole test binary, on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        // Must come before the constructor, which picks the platform plugin. A platform set from
        // outside is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication holds on to argc and argv for its whole life, so they must outlive this
        // call.
        static int argc = 1;
        static char name[] = "app_gui_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

// Registered during static initialisation; googletest owns and deletes it.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
