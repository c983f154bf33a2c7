#pragma once
// The "ГЛОНАСС+GPS" page: the general parameters' GPS form and a view of the radio's satellite
// reception. Starting the monitoring switches the radio's NMEA stream on; every poll time (1 to 10
// s, the GPS form's spin box) the page shows the GPS state that the link's parser keeps: fix,
// date and time, counts, speed, position, altitude, one bar per satellite in view for each system,
// a sky view of the satellites and, when asked for, the sentences received.

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

class GpsState;
class MyUi_MainWindow;
class QCheckBox;
class QEvent;
class QGraphicsEllipseItem;
class QGraphicsScene;
class QGraphicsTextItem;
class QGraphicsView;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;
struct SatelliteInfo;

class _GPSParametr : public QObject {
    Q_OBJECT
public:
    static constexpr int row_count = 32;
    static constexpr int sky_size = 250;
    static constexpr int default_poll_unit_ms = 1000;

    _GPSParametr(MyUi_MainWindow* ui, QWidget* page, const QFont& font);
    ~_GPSParametr() override;
    _GPSParametr(const _GPSParametr&) = delete;
    _GPSParametr& operator=(const _GPSParametr&) = delete;

    void setup_sky_view();
    void draw_satellite(const QString& label, const GpsState& state, const SatelliteInfo& satellite);
    // A satellite's distance from the zenith at the view's centre: 0 at 90°, 85 px at the horizon.
    qreal sky_radius(double elevation) const;
    void reset_display();

    QGridLayout* page_grid = nullptr;
    QGroupBox* groupGPSMode = nullptr;
    QGroupBox* groupParameters = nullptr;
    QLabel* lblValidIcon = nullptr;
    QLineEdit* editDateTime = nullptr;
    QLineEdit* editGPSCount = nullptr;
    QLineEdit* editGlonassCount = nullptr;
    QLineEdit* editSpeed = nullptr;
    QLineEdit* editLatitude = nullptr;
    QLineEdit* editLongitude = nullptr;
    QLineEdit* editAltitude = nullptr;
    QLineEdit* editNorthSouth = nullptr;
    QLineEdit* editWestEast = nullptr;
    QCheckBox* chkShowLog = nullptr;
    QPushButton* btnGPSMonitoring = nullptr;
    QGroupBox* groupMonitoring = nullptr;
    QGroupBox* groupGPS = nullptr;
    QGroupBox* groupGlonass = nullptr;
    QGroupBox* groupSky = nullptr;
    QGraphicsView* skyView = nullptr;

    QVector<QProgressBar*> glonass_bars;
    QVector<QLabel*> glonass_labels;
    QVector<QProgressBar*> gps_bars;
    QVector<QLabel*> gps_labels;

    QGroupBox* groupLog = nullptr;
    QPlainTextEdit* logView = nullptr;
    QPushButton* btnClearLog = nullptr;

    MyUi_MainWindow* ui = nullptr;
    QTimer timer;
    QGraphicsScene* sky_scene = nullptr;
    int sky_width = 0;
    int sky_height = 0;
    QList<QGraphicsEllipseItem*> mark_circles;
    QList<QGraphicsTextItem*> mark_labels;
    // Every mark's PRN is drawn in it.
    QFont prn_font;

    // One second of the poll time; tests shorten it.
    int poll_unit_ms = default_poll_unit_ms;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void on_chkShowLog_clicked(bool checked);
    void on_btnGPSMonitoring_clicked();
    void on_btnClearLog_clicked();
    void GPS_Timer_Event();

private:
    void build_parameters(QWidget* page, const QFont& font);
    void build_monitoring(QWidget* page, const QFont& font);
    // The box `name` of one system's rows; its scroll area is `name` + "Rows".
    QGroupBox* build_satellite_rows(const QString& title, const QString& name, const QFont& font,
                                    QVector<QLabel*>& labels, QVector<QProgressBar*>& bars);
    // At least as wide as the widest of its patterns in its font, now and after a font change.
    void keep_field_room(QLineEdit* field);
    // The log's least height: five of its lines, and never below the page's 100 px.
    void keep_log_room();
    void remove_marks();
    QFont fit_prn_font() const;
    // "90", "60", "45" and "30" beside the centre and their rings.
    void add_ring_labels();
    int poll_period_ms() const;
    void show_rows(const QVector<SatelliteInfo>& satellites, const GpsState& state, QVector<QLabel*>& labels,
                   QVector<QProgressBar*>& bars);

    // The texts each parameter field must show whole (digits stand for any digit).
    QHash<QLineEdit*, QStringList> field_patterns;
};
