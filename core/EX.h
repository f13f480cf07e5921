#pragma once
#include <QString>
#include <cstdint>

// The one error value of the player and of server exchanges. Raised by value inside a stage and
// caught at the stage's boundary; kind 0 is the silent end that follows a stop request.
struct EX {
    int32_t kind = 0;
    int32_t code = 0;
    QString message;

    EX() = default;
    EX(int32_t k, int32_t c = 0, QString m = QString()) : kind(k), code(c), message(std::move(m)) {}
};
