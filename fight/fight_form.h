#pragma once
// A fight as a screen edits and runs it, for the window and the page alike:
// the stat block box with its count, the group list it edits (ListEditor),
// the combat count and melee or ranged, the one run from inputs to answer,
// and the view to draw (FormView). A front end forwards each action with its
// controls read once, and then draws the view in one update; the rules of
// editing, running and showing live here and nowhere else.

#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "fight/fight.h"
#include "fight/fight_file.h"
#include "fight/form_view.h"
#include "fight/list_editor.h"

namespace skarnet {

// What a form holds, as data: enough to build the same form again (the page
// does so after Stop ends its worker).
struct FormState {
  std::vector<MonsterGroup> entries;
  int selected = -1;
  MonsterGroup box;
  long long combatCount = kDefaultCombatCount;
  Reach reach = Reach::kMelee;
  // Hero lines, "Fighter 5" or a stat block, with their counts.
  std::vector<MonsterGroup> party;
  int partySelected = -1;
  int fighters = 1;
  Targeting targeting = Targeting::kSpread;
  // The opened fight's own seed, so that a form built again (the page's,
  // after Stop) still plays every batch from it.
  std::optional<std::uint32_t> seed;

  bool operator==(const FormState&) const = default;
};

class FightForm {
 public:
  FightForm();

  FormState State() const;
  // Builds the state's list, box and settings, as if typed in: no answer.
  void Restore(const FormState& state);

  // --- What the user did, as the front end read it.
  // The box's text changed by typing, deleting, undo or redo: any edit but
  // a paste's. Ends what is said of a converted paste unless the box still
  // holds its line.
  void EditText(const std::string& text);
  // A paste left the box holding text: it is converted to the one-line form
  // when it needs it, and a different monster pasted over a selected entry
  // starts a new one. The line to put in the box in place of the paste, or
  // nullopt to leave the box as it is.
  std::optional<std::string> Paste(const std::string& text);
  // # Monsters, taken as 0..INT_MAX.
  void EditCount(long long count);
  void SetCombatCount(long long count);
  void SetReach(Reach reach);
  // The group list (ListEditor); ignored while work runs.
  void AddGroup();
  void SelectGroup(int index);
  void RemoveGroup();
  void MoveGroup(int steps);
  // # Fighters: reference fighters of the level under test, taken as 1..the
  // most a party holds. Spread or Focus.
  void SetFighters(long long fighters);
  void SetTargeting(Targeting targeting);
  // The party list, edited through the same box: Add to Party appends what
  // the box holds ("Fighter 5" is the reference fighter of level 5); a
  // selected hero is edited in the box until it is deselected, and the box
  // then holds the monster again. Ignored while work runs.
  void AddToParty();
  void SelectHero(int index);
  void RemoveHero();
  void MoveHero(int steps);

  // --- The fight as a file (fight/fight_file.h), for Open, Save and links.
  // The groups that fight (the list, or while it is empty the box's one
  // group), the party list, every setting, and the seed it was opened with.
  FightFile File() const;
  std::string FileText() const { return WriteFightFile(File()); }
  // Opens a fight as if typed in, with no answer: one group goes into the
  // box, several into the list; a setting the file leaves out takes its
  // default. A file that cannot be read leaves the form as it was: the
  // refusal ("line 3: ...").
  Refusal Open(std::string_view text);
  void Open(const FightFile& file);
  // The fight as it was last opened or saved; Modified says whether the form
  // holds another since (only what File keeps counts).
  void MarkSaved() { savedText_ = FileText(); }
  bool Modified() const { return FileText() != savedText_; }
  // "ogre-band.skarnet – Skarnet", with a leading "*" when modified; "Skarnet"
  // for a fight with no file.
  static std::string WindowTitle(const std::string& fileName, bool modified);

  // The front end's own seed (the page's ?seed=N), or the clock's: every
  // batch seeds from it, unless the fight was opened with a seed of its own.
  void SetSeed(std::optional<std::uint32_t> seed);

  // --- The work: each runs through runner (here when null). A fight opened
  // with a seed plays every batch from it.
  // Fight: the run with the exact odds beside its answer.
  FightOutcome Run(SearchProgress* progress, WorkRunner* runner, std::function<void()> afterBatch = {});
  // How Many?: the count search for the party, or for the fighters of the
  // current answer's level, against the box's monster.
  FightOutcome HowMany(SearchProgress* progress, WorkRunner* runner, std::function<void()> afterBatch = {});
  // Measure every level, for the chart when the exact odds are refused.
  FightOutcome MeasureEveryLevel(SearchProgress* progress, WorkRunner* runner);
  void Stop() { fight_.Stop(); }
  // Called as each batch of a run begins, on the thread that plays it: the
  // page, which plays on its one thread, says then which level is in play.
  void SetBatchBegun(std::function<void()> begun) { batchBegun_ = std::move(begun); }
  bool Working() const { return fight_.Working(); }
  // Reads a long text, whose reading waited for the typing to pause.
  void Read(WorkRunner& runner) { fight_.Read(runner); }
  bool ReadingIsCurrent() const { return fight_.ReadingIsCurrent(); }
  // The details' exact odds, worked out when they would help.
  void EnsureExact(WorkRunner& runner) { fight_.EnsureExact(runner); }
  // The report Copy Report copies, with the reading and exact odds brought up to date.
  std::string Report(WorkRunner& runner);

  // --- What to draw. withDetails adds the reading, notes, chart and How sure.
  FormView View(bool withDetails = true) const;
  // The notice alone, status leading while work runs (SearchWatch::Status).
  std::string Notice() const;

  // The text a run refused with, as a message box or an alert says it:
  // "Out of memory.\n\nToo big for ..." for memory, the reason as a
  // sentence for the rest; empty for a run that was not refused or found no
  // monster, which the result area says.
  static std::string AlertText(const FightOutcome& outcome);

  const Fight& Core() const { return fight_; }
  Fight& Core() { return fight_; }
  const ListEditor& Editor() const { return editor_; }
  const ListEditor& PartyEditor() const { return party_; }

 private:
  // Where the result area stands: nothing before the first answer, the
  // progress bar while work runs or after a refusal, or the answer.
  enum class Area { kNothing, kProgress, kAnswer, kStopped };

  FightOutcome Settle(FightOutcome outcome, Area before);
  // Changes the list, unless work runs, and brings the inputs up to date.
  void ChangeList(const std::function<void()>& change);
  void Sync();
  // The inputs the form's controls and lists say.
  FightInputs FormInputs() const;
  // The editor whose box the box shows: the party's while a hero is selected.
  ListEditor& BoxEditor() { return party_.Selected() >= 0 ? party_ : editor_; }
  const ListEditor& BoxEditor() const { return party_.Selected() >= 0 ? party_ : editor_; }
  // The heroes of the party list, or why one of them cannot fight.
  std::vector<HeroGroup> Heroes() const;
  Refusal PartyRefusal() const;
  // The fighters How Many? counts for without a party: the current answer's
  // level, # Fighters of them; empty when there is no such answer.
  std::vector<HeroGroup> FightersShown() const;
  std::string HowManyHint() const;
  FightOutcome RefusedParty() const;
  FightRun HowToRun(ExactUse exact, SearchProgress* progress, WorkRunner* runner,
                    std::function<void()> afterBatch) const;
  std::vector<NoteLine> Notes() const;
  void DrawAnswer(FormView& view) const;
  void DrawParty(FormView& view) const;
  std::string MeasureHint(const FormView& view) const;
  // Fixes the seed of an opened fight before its work, and lets go of it
  // once a fight without one runs.
  void ApplySeed();

  Fight fight_;
  ListEditor editor_;
  ListEditor party_;
  std::function<void()> batchBegun_;
  int boxSwitches_ = 0;  // the box went from one list's editor to the other's
  int fighters_ = 1;
  Targeting targeting_ = Targeting::kSpread;
  // The level of the last answer shown, and the inputs it answered.
  std::optional<int> shownLevel_;
  FightInputs shownFor_;
  long long combatCount_ = kDefaultCombatCount;
  Reach reach_ = Reach::kMelee;
  Area area_ = Area::kNothing;
  int progressFull_ = 0;
  std::string alert_;
  FightInputs alertFor_;  // the alert speaks of these inputs only
  std::optional<std::uint32_t> seed_;  // the opened fight's
  std::optional<std::uint32_t> frontSeed_;
  bool seedFixed_ = false;            // the form fixed the seed for it
  std::string savedText_;
};

}  // namespace skarnet
