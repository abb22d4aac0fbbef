#pragma once

#include <QStringList>

namespace px {

class MainDataModule;

// The separate strategy program, found on the PATH; it is not part of Pellucor.
inline constexpr const char* kStrategyProgram = "Tacticor";

// The current company, project and subproject keys as the strategy program's three
// arguments; empty when one of them is missing.
QStringList strategyArguments(const MainDataModule& data);

// "Strategies...": starts the strategy program for the current subproject, or says
// what to select first, or that the program could not be started.
void startStrategies(const MainDataModule& data);

} // namespace px
