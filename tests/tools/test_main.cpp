#include <QCoreApplication>
#include <gtest/gtest.h>

// The tools need no desktop: a plain core application is enough for QProcess.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
