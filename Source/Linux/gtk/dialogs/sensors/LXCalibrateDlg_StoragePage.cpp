// The calibration window's storage page: the calibration list, writing into the smart sensor's memory,
// the factory record, the default page and where the calibration is kept.
#include "Linux/gtk/dialogs/sensors/LXCalibrateDlg.h"

void LXCalibrateDlg::BuildStoragePage() {
    using P = GCalibrateStoragePanel;
    UseLayout(L"IDD_CALIBRATION_STORAGE");
    Gtk::Fixed& a = m_storagePage;
    AddLabel(a, m_storageSensorName, P::kSensorName, L"IDC_CALIBRATE_STORAGE_SENSOR_NAME_ST");
    AddLabel(a, m_storageCalibrationCaption, 0, L"IDC_STATICIDD_CALIBRATION_STORAGE147");
    AddFixedHeight(a, m_storageCalibrations, P::kCalibrations, L"IDC_CALIBRATE_STORAGE_CALIBRATIONS_COMBO");
    AddButton(a, m_storageWrite, P::kWriteCalibration, L"IDC_SENSOR_CALIB_BURNTOSENSOR");
    AddButton(a, m_storageRestoreFactory, P::kRestoreFactory, L"IDC_SENSOR_CALIB_RESTOREFACTORY");
    AddLabel(a, m_storageDefaultPageCaption, P::kDefaultPageHeading, L"IDC_SENSOR_SET_DEFAULT_CALIB_PAGE_ST");
    AddFixedHeight(a, m_storageDefaultPage, P::kDefaultPage, L"IDC_SENSOR_SET_DEFAULT_CALIB_PAGE_COMBO");
    AddFrame(a, m_storageChoiceFrame, L"IDC_SENSOR_CALIB_RETRIEVAL_PREF");
    AddControl(P::kStorageHeading, &m_storageChoiceFrame);
    AddLabel(a, m_storageChoiceCaption, 0, L"IDC_STATICIDD_CALIBRATION_STORAGE148");
    AddLabel(a, m_storageDoneWarning, P::kDoneWarning, L"IDC_SENSOR_CALIB_DONE_WARNING_TX");
    // The group's hidden member starts on, so that no visible choice is on before the first refresh.
    const int32_t group = NewRadioGroup();
    m_storageOnSensor = &AddRadio(a, group, P::kStoreOnSensor, L"IDC_SENSOR_CALIB_GETFROMSENSOR");
    m_storageLocal = &AddRadio(a, group, P::kStoreLocal, L"IDC_SENSOR_CALIB_GETFROMDATABASE");
    m_storageFile = &AddRadio(a, group, P::kStoreFile, L"IDC_SENSOR_CALIB_GETFROMDOC");
    AppendPage(a, m_storageTabText);
}

void LXCalibrateDlg::ConnectStoragePage() {
    using P = GCalibrateStoragePanel;
    P& panel = m_logic.StoragePanel();
    m_storageCalibrations.signal_changed().connect(
        [this, &panel] { Forward(panel, &P::OnChangeCalibration); });
    // The clicked signal, not toggled: the button switched off by the user's choice says nothing.
    m_storageOnSensor->signal_clicked().connect([this] { OnStorageRadio(1); });
    m_storageLocal->signal_clicked().connect([this] { OnStorageRadio(2); });
    m_storageFile->signal_clicked().connect([this] { OnStorageRadio(3); });
    m_storageWrite.signal_clicked().connect([this, &panel] { Forward(panel, &P::OnWriteCalibration); });
    m_storageRestoreFactory.signal_clicked().connect(
        [this, &panel] { Forward(panel, &P::OnWriteFactoryDefaults); });
    m_storageDefaultPage.signal_changed().connect(
        [this, &panel] { Forward(panel, &P::OnChangeDefaultPage); });
}

void LXCalibrateDlg::OnStorageRadio(int32_t storage) {
    if (!IsSuppressingEvents())
        m_logic.StoragePanel().ChangeStorage(storage);
}
