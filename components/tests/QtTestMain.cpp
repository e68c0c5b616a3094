#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Tests drive real widgets; without a display they run on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelo");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
