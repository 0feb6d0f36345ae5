#pragma once
// The skeleton that match and curve share, so the command line takes the one
// path from inputs to answer that the window and the page take: read the
// options into the fight's inputs, run the fight (its checks, then the search
// or every level, exact or simulated, with a progress bar and Ctrl+C), say a
// refusal or a fall-back from the exact odds on standard error, and hand an
// answer to the command's printer.

#include <functional>

#include "cli/cli_io.h"
#include "cli/json_output.h"
#include "cli/simulation_options.h"
#include "fight/fight.h"

namespace skarnet::cli {

// What a command asks of the fight: the search (match; for a fixed party the
// count search), every level (curve), or a fixed party's odds (odds).
enum class FightKind { kSearch, kEveryLevel, kOdds };

// Prints an answered run: the fight holds its measurements and exact odds.
using FightPrinter =
    std::function<int(const Fight& fight, const FightOutcome& outcome, const SimulationOptions& options, CliIo& io)>;

// Exit status: the printer's for an answer, kExitFailure for a refusal or
// inputs that cannot be read, kExitInterrupted after Ctrl+C.
int RunFightCommand(const SimulationOptions& options, CliIo& io, FightKind kind, const FightPrinter& print);

// The book's encounter level of the inputs' groups into the JSON as
// "encounterLevel", when their lines state CRs.
void AddEncounterLevel(Json& out, const FightInputs& inputs);
// Its line, with --details, when a group states a CR: "Book encounter level
// 5 (2 × CR 3)", or "No book encounter level: group 1 (Ogre) states no CR".
void PrintEncounterLevel(std::ostream& out, const FightInputs& inputs);

// "skarnet-cli: " and the refusal, or the fall-back from the exact odds with
// "; simulating instead", as the command line says them; where names the
// part of the input ("line 3: "), or is empty. Empty for an answer.
std::string RefusalLine(const FightOutcome& outcome, const std::string& where = "");

}  // namespace skarnet::cli
