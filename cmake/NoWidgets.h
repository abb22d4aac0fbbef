// Forced into every source file of a core library. Each Qt Widgets header starts from
// qtwidgetsglobal.h: marking that as read leaves the widget classes without their export
// macro, so any widget header stops the build with this name in the error.
#define QTWIDGETSGLOBAL_H
#define Q_WIDGETS_EXPORT core_library_must_not_include_a_widget_header
