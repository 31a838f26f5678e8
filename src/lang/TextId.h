#pragma once

namespace kalidor {

// The entries of the text table the code names, by window. The language files address them by
// these numbers, so a number never changes. Rule-table headers and hints stand in the tables of
// their columns (the file layouts), row by row.
namespace TextId {
enum : int {
    // Main window
    Begin = 0, // steps 1..6 are entries 1..6
    NoConfiguration = 9,
    NoConfigurationLine2 = 10,
    OpenedConfiguration = 11,
    InfoHint = 12,
    OptionsHint = 13,
    CloseHint = 14,
    NewConfiguration = 15,
    OpenConfiguration = 16,
    UpdateDevice = 17,
    NoProjectOpen = 18,
    NewVersionLink = 19,
    SetCommunication = 20,
    SnmpManager = 21,
    NewConfigurationHint = 27,
    OpenConfigurationHint = 28,
    SetCommunicationHint = 29,
    SnmpManagerHint = 30,
    UpdateDeviceHint = 31,
    ReceiveFrames = 39,
    ReceiveFramesHint = 40,
    SendFrames = 41,
    SendFramesHint = 42,

    // New Configuration
    NewProjectName = 102,
    NewProjectOk = 103,
    NewProjectCancel = 104,
    ProjectNotCreated = 105,
    ProjectExists = 106,
    ProjectNameEmpty = 107,
    NewProjectNameHint = 108,
    NewProjectOkHint = 109,
    NewProjectCancelHint = 110,

    // Open Configuration
    OpenProjectList = 202,
    OpenProjectOk = 203,
    OpenProjectCancel = 204,
    OpenProjectListHint = 205,
    OpenProjectOkHint = 206,
    OpenProjectCancelHint = 207,

    // Software Options
    LanguagePage = 302,
    ConnectionPage = 303,
    SelectedLanguage = 304,
    LanguagePageBefore = 305, // "Page " + n + LanguagePageOf + pages
    LanguagePageOf = 306,
    PreviousPage = 307,
    NextPage = 308,
    EnableConnection = 309,
    EnableUpdateCheck = 310,
    CheckUpdateNow = 311,
    OptionsOk = 312,
    OptionsCancel = 313,
    UpdateAvailable = 314,
    NoUpdateAvailable = 315,
    SwitchLanguageBefore = 316, // + current language + SwitchLanguageTo + chosen + SwitchLanguageAfter
    SwitchLanguageTo = 317,
    SwitchLanguageAfter = 318,
    TablesPage = 319,
    EnterJumpOption = 320,
    DoubleClickFitOption = 321,

    // Set Communication
    CommunicationOk = 402,
    CommunicationCancel = 403,
    SnmpManagerGroup = 404,
    AddressLabel = 405,
    MaskLabel = 406,
    GatewayCheckBox = 407,
    StationNameLabel = 408,
    CollapseHint = 414,
    ExpandHint = 415,
    AddressByteHint = 416, // then the three other bytes
    MaskByteHint = 420,    // likewise
    GatewayHint = 424,
    GatewayByteHint = 425, // likewise
    StationNameHint = 429,
    FirstByteError = 444, // four address, four mask and four gateway messages, one per byte
    DiscardChanges = 469,
    CommunicationOkHint = 480,
    CommunicationCancelHint = 481,
    CanGroup = 592,
    BitRateLabel = 593,
    BitRateHint = 594,

    // SNMP rules
    SnmpErrorRow = 637,
    BadIpAddress = 638,
    FirstOidError = 639, // OID check result k has entry 638 + k
    BadTime = 645,
    BadNumberBytes = 646,
    NoConversion = 656,
    NoSecurityLevel = 683,
    NoAuthMode = 684,
    NoPrivMode = 685,
    ErrorInRows = 686, // + row + ErrorRowsAnd + row + SameRequest
    ErrorRowsAnd = 687,
    SameRequest = 688,
    TooManyCharacters = 689,

    // Update Device
    DeviceAddressLabel = 1006,
    UpdateOptionsLabel = 1014,
    FirmwareAndConfiguration = 1015,
    FirmwareOnly = 1016,
    ConfigurationOnly = 1017,
    ReadBack = 1018,
    UpdateCancel = 1019,
    ExecuteUpdate = 1020,
    DeviceAddressByteHint = 1021, // then the three other bytes
    UpdateOptionsHint = 1032,
    ReadBackHint = 1033,
    UpdateCancelHint = 1034,
    ExecuteUpdateHint = 1035,
    DeviceNotFound = 1036,
    CheckTheAddress = 1037,

    // Rule tables
    PasteOverUsedRow = 1100,
    WrongClipboard = 1101,
    NothingCopied = 1102,
    LastRowLost = 1103,
    CobIdBefore = 1104, // + value + one of the three below
    CobIdFits11Bits = 1105,
    CobIdNeeds29Bits = 1106,
    CobIdNoNumber = 1107,
    CobIdBeyond29Bits = 1108,
    DefaultCommParamsWarning = 1109, // %1 the default address, %2 the default bit rate
    EmptyRowBefore = 1110,           // + used row + EmptyRowAfter
    EmptyRowAfter = 1111,
    NoKeyCell = 1112,
    TooManyRowsBefore = 1113, // + rows + TooManyRowsAfter
    TooManyRowsAfter = 1114,
    CharacterBefore = 1115, // + character + CharacterAfter
    CharacterAfter = 1116,
    BadPosition = 1117, // + highest position
    NumberBytesBeyondByte = 1118,
    ValueBefore = 1119, // + value + ValueAfter + choices
    ValueAfter = 1120,
    BadStationName = 1121,
    UnreadableElement = 1122, // + element name
    KeptAs = 1123,
    WillKeepAside = 1124,
    MoreRowsThanTable = 1125,
    SameFrameRows = 1126, // + row + SameFrameAnd + row + SameFrameQuestion
    SameFrameAnd = 1127,
    SameFrameQuestion = 1128,
    TypingLimitBefore = 1129, // + limit + TypingLimitAfter
    ProjectNameNotAllowed = 1130,
    TypingLimitAfter = 1131,
    UpdaterNotStarted = 1132,
    UpdaterStillRunning = 1133,
    UpdaterEnded = 1134,
    UpdaterFailed = 1135, // + UpdaterExitStatus + status, or + UpdaterCrashed
    UpdaterExitStatus = 1136,
    UpdaterCrashed = 1137,
    AboutTitle = 1138,
    AboutSoftwareCode = 1139,
    AboutVersion = 1140,
    AboutDocumentCode = 1141,
    AboutLanguageVersion = 1142,
    AboutDataFolder = 1143,
    AboutOk = 1144,
    MenuProject = 1145,
    MenuNew = 1146,
    MenuOpen = 1147,
    MenuOpenRecent = 1148,
    MenuShowInFileManager = 1149,
    MenuQuit = 1150,
    MenuTools = 1151,
    MenuOptions = 1152,
    MenuHelp = 1153,
    MenuAbout = 1154,
    MenuReadMe = 1155,
    StatusNoProject = 1156,
    StatusBankWritten = 1157, // + date and time
    StatusBankNotWritten = 1158,
    RecentProjectGone = 1159, // + the project's name
    NoRecentProjects = 1160,
    DataArrayCaption = 1161,
    DataArrayDescription = 1162,
    DataFree = 1163, // then Written, Read, Written and read, Conflict, Unfed read: 1164..1168
    DataFindings = 1169,
    DataConflictAt = 1170,  // + position
    DataUnfedReadAt = 1171, // + position
    DataPastEndAt = 1172,   // + position
    DataWrittenBy = 1173,
    DataReadBy = 1174,
    DataRow = 1175, // table + DataRow + row number
    DataClose = 1176,
    MenuDataArray = 1177,
    DataPosition = 1178, // + position
    CsvLine = 1179,
    CsvNotUtf8 = 1180,
    CsvUnclosedQuote = 1181,
    CsvTextAfterQuote = 1182,
    CsvQuoteInValue = 1183,
    CsvNoHeader = 1184,
    CsvUnknownColumn = 1185, // + the name; then CsvKnownColumns + the names
    CsvKnownColumns = 1186,
    CsvDuplicateColumn = 1187, // + the name
    CsvValueCount = 1188,      // + values / columns
    CsvTooManyRows = 1189,     // + table rows
    ImportQuestion = 1190,
    ImportAdded = 1191,   // + count and rows
    ImportChanged = 1192, // + count and rows
    ImportRemoved = 1193, // + count and rows
    ImportSame = 1194,
    ExportCsv = 1195,
    ExportCsvHint = 1196,
    ImportCsv = 1197,
    ImportCsvHint = 1198,
    CsvFileFilter = 1199,
    Exported = 1200, // + count, then a line with the file
    PasteRefused = 1201,
    PasteNotItem = 1202,
    PasteNotCheckBox = 1203,
    PasteLineBreak = 1204,
    PasteOutside = 1205, // + count
    PasteMore = 1206,    // + count
    CopyNotBlock = 1207,
    ClipboardEmpty = 1208,
    CopyCells = 1209,
    PasteCells = 1210,
    CsvCell = 1211,  // + column name
    TableRow = 1212, // + row number
    CsvButton = 1213,
    CsvButtonHint = 1214,
    MenuExportTable = 1215,
    MenuImportTable = 1216,
    TryRule = 1217,
    TryRuleHint = 1218,
    TryPort = 1219,
    TryPortHint = 1220,
    TryValue = 1221,
    TryValueHint = 1222,
    TryBusy = 1223, // + row number
    TrySetQuestion = 1224,
    TryTrapQuestion = 1225,
    TryAnswer = 1226, // + name or OID = type value
    TryFits = 1227,
    TryIntOnString = 1228,    // + type
    TryStringOnNumber = 1229, // + type
    TryTooFewBytes = 1230,    // + needed > rule
    TryStringCut = 1231,      // + length > rule
    TryNoAnswer = 1232,
    TryUnknownUser = 1233,
    TryWrongDigest = 1234,
    TryUnsupportedLevel = 1235,
    TryDecryption = 1236,
    TryNotInTime = 1237,
    TryNoSuchObject = 1238,
    TryNoSuchInstance = 1239,
    TryEndOfMib = 1240,
    TryErrorStatus = 1241, // + status name
    TryWritten = 1242,
    TryTrapSent = 1243,
    TryFailed = 1244, // + reason
    TryBadAddress = 1245,
    TryBadOid = 1246,
    TryBadValue = 1247, // + value
    TryWrite = 1248,    // + type value + TryTo + OID
    TryTo = 1249,
    TryNotWritten = 1250,
    OidNameHint = 1251,   // + MIB name
    OidNameTurned = 1252, // + name = number
    MibProblems = 1253,
    TryNoAnswerV3 = 1254,
    TrySend = 1255,
    TryNotSent = 1256,
    MibsReading = 1260,
    MibTooManyFiles = 1261,       // %1 the bound, + first file
    MibTooMuchInAll = 1262,       // %1 bytes, + first file
    MibTooManyDefinitions = 1263, // %1 the bound, + first file
    MibTooManyInAll = 1264,       // %1 the bound, + first file
    MibTooDeep = 1265,            // %1 the bound, + first file
    MibTimeUp = 1266,             // %1 seconds, + first file
    MibAndMore = 1267,            // %1 files
    MibNoTemporaryFolder = 1268,  // + folder
    TryValueTooBig = 1275,        // + value (needed > rule)
    TryValueTooLong = 1276,       // + length > rule
    TryValueNotLatin1 = 1277,     // + U+XXXX
    TryValueNotInteger = 1278,    // + value
    TryIgnoredAnswers = 1279,     // + what was ignored
    TryInformConfirmed = 1280,
    TryAnswerNotAuthentic = 1281,
    TryEngineId = 1282, // + 0x engine ID
    TryInform = 1283,
    TryInformHint = 1284,
    TryInformNeedsV2 = 1285,
    TryInformQuestion = 1286,
    TrySendInform = 1287,      // + type value + TryTo + OID
    TryEngineIdNotKept = 1288, // + reason

    // What a project file cannot take (1300..1358 are the Receive Frames dialog's)
    UnwritableBefore = 1380, // + character code + UnwritableAfter
    UnwritableAfter = 1381,
    PasteUnwritable = 1382,
    FileRoomBefore = 1383, // + bytes + FileRoomAfter
    FileRoomAfter = 1384,
    CsvHeaderRepeated = 1385,
    PutBack = 1386,
    UnwritableStationName = 1387,
};
} // namespace TextId

// The messages of a CAN frame table, each its own entry.
struct CanTableTexts {
    int errorRow;
    int cob11Bit;
    int cob29Bit;
    int dimension;
    int time;
    int byte1; // + highest position + orNone
    int orNone;
    int byte2; // Byte2 .. Byte8 are byte2 .. byte2 + 6, + highest position + orNone
};
inline constexpr CanTableTexts ReceiveTableTexts{1344, 1345, 1346, 1347, 1348, 1349, 1350, 1351};
inline constexpr CanTableTexts SendTableTexts{1447, 1448, 1449, 1450, 1451, 1452, 1453, 1454};

} // namespace kalidor
