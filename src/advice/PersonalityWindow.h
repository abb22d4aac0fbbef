#pragma once

#include "Questionnaire.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace px {

class DataSet;
class QuestionRadioGroup;
class MainDataModule;

// "Personality Identification": the 24 questions about the current contact of
// PeopleCompanyDet and the selling tactics they suggest. Each click is saved at once; the
// Tactics page is recalculated whenever the user turns to it. One instance lives as long
// as the program; QMainTable is opened when it is created.
class PersonalityWindow : public QDialog {
    Q_OBJECT
public:
    explicit PersonalityWindow(MainDataModule& data, QWidget* parent = nullptr);
    ~PersonalityWindow() override;

    // Modal, for the current contact.
    void showForCurrentContact();
    // The tactics of the current contact into tacticsMemo, without showing the window; the
    // contact report copies them from tacticsLines().
    void buildTactics();
    // The lines tacticsMemo holds.
    QStringList tacticsLines() const;

    // Handlers.
    // The contact's questions, answers and tactics, on the Tactics page. FormShow
    void loadCurrentContact();
    // Stores the choice clicked in a question's group. RadioGroup1Click
    void saveAnswer(QuestionRadioGroup* group);
    // PageControl1Change
    void pageChanged();
    // Echoes a hint in both tip memos. ApplicationEvents1ShowHint
    void showHint(const QString& hint);

    // The questionnaire steps, applied to the controls.
    void addMissingQuestions(); // AddQuestionsClick
    void loadAnswers();         // LoadDataClick
    void calculate();           // CalculateClick

    // The group of question 1 to 24 (RadioGroup1 to RadioGroup24).
    QuestionRadioGroup* radioGroup(int questionId) const;

    QLineEdit* contactNameEdit = nullptr; // "Contact: " and the name
    QTabWidget* pages = nullptr;
    QWidget* assertivenessPage = nullptr;
    QWidget* responsivenessPage = nullptr;
    QWidget* tacticsPage = nullptr;
    QPlainTextEdit* assertivenessTip = nullptr;
    QPlainTextEdit* responsivenessTip = nullptr;
    QPlainTextEdit* tacticsMemo = nullptr;
    const std::unique_ptr<DataSet> questions; // QMainTable

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainDataModule& data_;
    Questionnaire questionnaire_;
    std::array<QuestionRadioGroup*, kQuestionCount> groups_{};
    // Set while stored answers are copied into the groups, so that copying is not taken
    // for a click.
    bool loadingAnswers_ = false;
    // Set while the code makes a page active: only the user's page changes count.
    bool settingPage_ = false;

    QWidget* makeQuestionPage(const QString& name, int firstQuestion, QPlainTextEdit*& tip,
                              const QString& tipName);
    void setActivePage(QWidget* page);
    void showTactics(const std::optional<TacticsResult>& result);
};

} // namespace px
