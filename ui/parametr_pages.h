#pragma once
// The three form pages: "Параметры" (the general parameters with the sound events, the radio clock
// and the signal monitoring), "Параметры Tier 3" and "Настройка кнопок" (the button functions above
// the call signals). The general-parameter editor belongs to the UI holder; the parameter, button
// and GPS pages each build one of its forms.

#include <QObject>
#include <QSharedPointer>

class MyUi_MainWindow;
class QFont;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;
class QWidget;
class QTabWidget;
class _ClockMonitoring;
class _CurrentSoundEvent;
class _CurrentTier3;
class _MonitoringParametr;
class _SoundEventModel;
class _Tier3Model;
class _ToneFrequenzParametr;

class _ParametrParametr : public QObject {
    Q_OBJECT
public:
    _ParametrParametr(MyUi_MainWindow* ui, QWidget* inner, const QFont& small_font, const QFont& plain_font);
    ~_ParametrParametr() override;
    _ParametrParametr(const _ParametrParametr&) = delete;
    _ParametrParametr& operator=(const _ParametrParametr&) = delete;

    void create_model();

    QVBoxLayout* page_layout = nullptr;
    QHBoxLayout* top_row = nullptr;
    QGroupBox* general_box = nullptr;
    QGroupBox* sound_box = nullptr;
    QGridLayout* sound_grid = nullptr;
    QSharedPointer<_MonitoringParametr> monitoring;
    QSpacerItem* right_spacer = nullptr;
    QSharedPointer<_ClockMonitoring> clock;
    QSpacerItem* bottom_spacer = nullptr;
    MyUi_MainWindow* ui = nullptr;
    QSharedPointer<_SoundEventModel> sound_event_model;
    QSharedPointer<_CurrentSoundEvent> sound_event_editor;

public slots:
    // The squelch threshold of the general form: to the radio, and the graph's line follows.
    void on_spnPSh_valueChanged(int value);
};

class _Tier3Parametr : public QObject {
    Q_OBJECT
public:
    _Tier3Parametr(MyUi_MainWindow* ui, QWidget* inner, const QFont& small_font, const QFont& plain_font);
    ~_Tier3Parametr() override;
    _Tier3Parametr(const _Tier3Parametr&) = delete;
    _Tier3Parametr& operator=(const _Tier3Parametr&) = delete;

    void create_model();

    MyUi_MainWindow* ui = nullptr;
    QSharedPointer<_Tier3Model> model;
    QSharedPointer<_CurrentTier3> editor;
};

class _ConfigButtonsParametr : public QObject {
    Q_OBJECT
public:
    _ConfigButtonsParametr(MyUi_MainWindow* ui, QWidget* inner, const QFont& small_font, const QFont& plain_font);
    ~_ConfigButtonsParametr() override;
    _ConfigButtonsParametr(const _ConfigButtonsParametr&) = delete;
    _ConfigButtonsParametr& operator=(const _ConfigButtonsParametr&) = delete;

    QGridLayout* page_grid = nullptr;
    // The general-parameter editor's button form.
    QTabWidget* buttons_form = nullptr;
    QSharedPointer<_ToneFrequenzParametr> tone_page;
    MyUi_MainWindow* ui = nullptr;
};
