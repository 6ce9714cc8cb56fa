#include "cli/score_report.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

namespace kavro {
namespace {

QString Compact(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace

RunSummary Summarise(const std::vector<std::int64_t>& scores) {
    assert(!scores.empty());
    std::vector<std::int64_t> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t count = sorted.size();

    RunSummary summary;
    summary.Runs = count;
    summary.Minimum = sorted.front();
    summary.Maximum = sorted.back();
    summary.Median = count % 2 == 1 ? static_cast<double>(sorted[count / 2])
                                    : (static_cast<double>(sorted[count / 2 - 1]) +
                                       static_cast<double>(sorted[count / 2])) /
                                          2.0;
    const double mean =
        std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(count);
    if (count > 1 && mean != 0.0) {
        double squares = 0;
        for (const std::int64_t score : sorted) {
            const double deviation = static_cast<double>(score) - mean;
            squares += deviation * deviation;
        }
        summary.CoefficientOfVariation = std::sqrt(squares / static_cast<double>(count - 1)) / mean;
    }
    return summary;
}

QString RunAsText(const SpeedTestResult& result) {
    return QString::number(result.Score) + QLatin1Char(' ') +
           QString::fromStdString(ShownRating(result.Rating));
}

QString RunAsJson(const SpeedTestResult& result) {
    return Compact({
        {QStringLiteral("score"), static_cast<qint64>(result.Score)},
        {QStringLiteral("passes"), static_cast<qint64>(result.PassCount)},
        {QStringLiteral("rating"), QString::fromStdString(result.Rating)},
        {QStringLiteral("seconds"), WindowSeconds},
    });
}

QString SummaryAsText(const RunSummary& summary) {
    return QStringLiteral("summary of %1 runs: median %2, min %3, max %4, cv %5%")
        .arg(summary.Runs)
        .arg(summary.Median, 0, 'f', std::trunc(summary.Median) == summary.Median ? 0 : 1)
        .arg(summary.Minimum)
        .arg(summary.Maximum)
        .arg(summary.CoefficientOfVariation * 100.0, 0, 'f', 2);
}

QString SummaryAsJson(const RunSummary& summary) {
    return Compact({
        {QStringLiteral("runs"), static_cast<qint64>(summary.Runs)},
        {QStringLiteral("median"), summary.Median},
        {QStringLiteral("min"), static_cast<qint64>(summary.Minimum)},
        {QStringLiteral("max"), static_cast<qint64>(summary.Maximum)},
        {QStringLiteral("cv"), summary.CoefficientOfVariation},
    });
}

}  // namespace kavro
