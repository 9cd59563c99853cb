// The traces dialog a trend member's row names (trend_member.h), opened by the trend-view frame.
#pragma once

class QWidget;
struct TTraceSettings;
struct TTrendLayout;
struct TTrendMember;

// The member's traces dialog, shown modally over `parent` on the view's layout and settings;
// true with the new settings in `traces` on OK.
bool EditMemberTraces(QWidget* parent, const TTrendMember& member, const TTrendLayout& layout, TTraceSettings& traces);
