#pragma once

#include <functional>

namespace px {

// The windows that the workspace's commands open but that belong to other parts of the
// program: start-up hands them over, so the workspace needs none of their code. A
// command whose window is not given stays disabled or does nothing.
struct PageWindows {
    // The personality questionnaire, modal, for the current contact.
    std::function<void()> personality;
    // The contact report's preview for the current contact, its tactics included.
    std::function<void()> contactReport;
    // The account report's preview for the current account.
    std::function<void()> accountReport;
    // The filters window over the current company's contacts, modal.
    std::function<void()> filters;
    // The follow-up window over the current company's contacts, modal.
    std::function<void()> followUp;
    // The lookup data analysis of the current company's contacts and its report.
    std::function<void()> lookupAnalysis;
    // The companies report's preview for the current company, its projects and
    // subprojects.
    std::function<void()> companiesReport;
    // The subprojects report's preview for the current subproject and its buying centre.
    std::function<void()> subprojectsReport;
    // The general help window, modeless.
    std::function<void()> help;
    // The database-usage help window, modeless, beside the workspace.
    std::function<void()> databaseUsage;
};

} // namespace px
