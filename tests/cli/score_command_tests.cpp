// The built program, started as a script would start it: no display, and a
// locale that cannot show the rating's marks.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include "benchmark/speed_test.h"

namespace {

// passes / 1000, rounded half to even, in whole numbers only.
std::int64_t ExpectedScore(std::int64_t passes) {
    const std::int64_t whole = passes / 1000;
    const std::int64_t rest = passes % 1000;
    return whole + (rest > 500 || (rest == 500 && whole % 2 == 1) ? 1 : 0);
}

TEST(ScoreCommand, MeasuresWithoutADisplayAndPrintsOneJsonObject) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert("LC_ALL", "C");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KAVRO_PROGRAM), {"--score", "--json"});
    ASSERT_TRUE(program.waitForFinished(120'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    const QList<QByteArray> lines = program.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1);
    QJsonParseError error{};
    const QJsonObject run = QJsonDocument::fromJson(lines[0], &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[0].toStdString();
    const std::int64_t passes = run.value("passes").toInteger(-1);
    const std::int64_t score = run.value("score").toInteger(-1);
    EXPECT_GE(passes, 1);
    EXPECT_EQ(score, ExpectedScore(passes));
    EXPECT_EQ(run.value("rating").toString().toStdString(), kavro::RatingFor(score));
    EXPECT_EQ(run.value("seconds").toInt(), 3);
}

}  // namespace
