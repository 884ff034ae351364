import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/onboarding";

export default {
  pageTitle: "キャリブレーション",
  common: {
    stepOf: "ステップ {n}/{total}",
    skippedSteps: "スキップ済み: {steps}",
    continue: "続ける",
    back: "戻る",
    finishLater: "あとで続ける",
    skip: "スキップ",
    skipHint: "このステップをスキップして既定値のままにする",
    on: "オン",
    off: "オフ",
    suggested: "おすすめ",
    recommended: "推奨",
  },
  steps: {
    intention: "目的",
    growth: "成長の方針",
    place: "場所",
    rooms: "部屋",
    household: "暮らし",
    summary: "まとめ",
  },
  intention: {
    eyebrow: "キャリブレーション · 目的",
    title: {
      lead: "サンクチュアリに",
      tail: "何を求めますか？",
    },
    intro: "いくつでも選べます。回答に合わせて表示する情報量を決めます。",
    goals: {
      thrive: {
        label: "植物を元気に保ちたい",
        hint: "わかりやすいリマインダーと落ち着いた表示。",
      },
      grow: {
        label: "もっと大きく育てたい",
        hint: "多めの施肥とこまめなチェック。",
      },
      collect: {
        label: "コレクションを作りたい",
        hint: "すべての数値、センサー、系統記録。",
      },
      rescue: {
        label: "弱った植物を救いたい",
        hint: "写真診断から始めましょう。",
      },
    },
    summaryView: "表示: {tier}",
    summaryGrowth: "成長: {intent}",
    summaryRescue: "最初のステップ: 写真診断",
    appearance: "外観",
  },
  tiers: {
    seedling: {
      label: "シードリング",
      gloss: "植物の世話は初めて",
      preview: "落ち着いたホーム: 今日の世話と活力リング。",
    },
    steward: {
      label: "スチュワード",
      gloss: "いくつか育ててきた",
      preview: "活力、主要な数値、今後1週間。",
    },
    curator: {
      label: "キュレーター",
      gloss: "経験豊富な育て手",
      preview: "すべての数値、センサー、予測。",
    },
  },
  intents: {
    promote: {
      label: "成長を促す",
      hint: "多めの施肥と早めのチェック。",
    },
    maintain: {
      label: "維持する",
      hint: "各種の本来のスケジュール。",
    },
    slow: {
      label: "成長を抑える",
      hint: "施肥は控えめ、水やりはスケジュールどおり。",
    },
  },
  growth: {
    eyebrow: "キャリブレーション · 成長の方針",
    title: {
      lead: "サンクチュアリを",
      tail: "どう育てますか？",
    },
    intro: "表示する情報量と、植物の育て方を選んでください。",
    tierLabel: "インターフェースの段階",
    intentLabel: "成長",
  },
  place: {
    eyebrow: "キャリブレーション · 場所",
    title: {
      lead: "植物は",
      tail: "どこにいますか？",
    },
    intro: "場所に合わせて地域の天気、季節、単位を設定します。",
    languageLabel: "言語",
    locationLabel: "場所",
    locationPlaceholder: "都市、国",
    autoDetect: "自動検出",
    detecting: "検出中…",
    detectFailed:
      "現在地を検出できませんでした。手動で入力するか、位置情報の許可を確認してください。",
    status: {
      checking: "場所を確認中…",
      valid: "場所を確認しました",
      invalid: "その場所は見つかりません。つづりを確認するか、自動検出を使ってください。",
      unreachable: "今は場所を確認できません。続けると、入力したとおりに保存されます。",
    },
    unitsLabel: "単位",
    metric: "メートル法",
    imperial: "ヤード・ポンド法",
    weatherLabel: "地域の天気",
    seasonalLabel: "季節に合わせた世話",
    seasonalHint: {
      none: "場所がわかると、世話が季節に合わせて変わります。",
      northern: "北半球: 10月から2月は成長がゆっくりになります。",
      southern: "南半球: 4月から8月は成長がゆっくりになります。",
    },
  },
  rooms: {
    eyebrow: "キャリブレーション · 部屋",
    title: {
      lead: "家のどこで",
      tail: "植物が育っていますか？",
    },
    intro: "植物のある部屋と屋外スペースを選んでください。あとから「場所」で追加できます。",
    indoorLabel: "屋内",
    outdoorLabel: "屋外",
    rainLabel: "雨で自動水やり",
    rainHint: "地域の雨で濡れたとき、屋外の植物を水やり済みにします。",
    lightFor: "光の量: {zone}",
    facingFor: "窓の向き (任意)",
    unsureNote: "レベルなしで保存しました。あとで「場所」で設定できます。",
    incomplete: "続けるには、屋内のすべての場所の光を設定するか、「わからない」を選んでください。",
  },
  zones: {
    living_room: "リビング",
    bedroom: "寝室",
    kitchen: "キッチン",
    bathroom: "浴室",
    office: "書斎",
    hallway: "廊下",
    dining_room: "ダイニング",
    balcony: "バルコニー",
    garden: "庭",
    greenhouse: "温室",
    terrace: "テラス",
    patio: "パティオ",
    front_porch: "玄関ポーチ",
  },
  light: {
    low: {
      label: "弱い",
      detail: "間接光",
      hint: "<100fc",
    },
    medium: {
      label: "中くらい",
      detail: "明るい",
      hint: "100–500",
    },
    high: {
      label: "強い",
      detail: "直射日光",
      hint: "500+",
    },
    mixed: {
      label: "混在",
      detail: "変化する",
      hint: "変動",
    },
    unsure: {
      label: "わからない",
      detail: "あとで確認",
    },
  },
  facings: {
    N: "北",
    NE: "北東",
    E: "東",
    SE: "南東",
    S: "南",
    SW: "南西",
    W: "西",
    NW: "北西",
  },
  household: {
    eyebrow: "キャリブレーション · 暮らし",
    title: {
      lead: "サンクチュアリを",
      tail: "共にするのは？",
    },
    intro: "ペット、植物の名前、リマインダーが届く時間。",
    petsLabel: "ペットと一緒に暮らしていますか？",
    yes: "はい",
    no: "いいえ",
    petsUnanswered: "未回答の場合、毒性の警告はオンのままです。",
    namingLabel: "植物の名前のスタイル",
    remindersLabel: "リマインダー",
    push: {
      label: "プッシュ",
      hint: "この端末への世話のリマインダー。",
    },
    email: {
      label: "メール",
      hint: "世話のまとめとアカウントのお知らせ。",
    },
    morning: {
      label: "朝の開始時刻",
      hint: "この時刻からリマインダーが届きます。",
    },
  },
  naming: {
    botanical: {
      label: "学名",
      hint: "Monstera deliciosa のようなラテン語の二名法。",
    },
    playful: {
      label: "愛称",
      hint: "植物ごとの個人的な名前。",
    },
    hybrid: {
      label: "ハイブリッド",
      hint: "一般名にラテン語を添えて。",
    },
  },
  summary: {
    eyebrow: "キャリブレーション · まとめ",
    title: {
      lead: "サンクチュアリに",
      tail: "名前を付けましょう",
    },
    intro: "回答を確認してください。各行から該当するステップを開いて変更できます。",
    nameLabel: "サンクチュアリの名前",
    namePlaceholder: "ガラスの家",
    nameRequired: "続けるには、サンクチュアリに名前を付けてください。",
    suggestionsLabel: "候補",
    shuffle: "シャッフル",
    yourName: "あなたの名前",
    opensStep: "このステップを開いて変更します",
    default: "既定",
    groups: {
      you: "あなた",
      care: "世話",
      places: "場所",
      household: "暮らし",
    },
    rows: {
      intention: "目的",
      tier: "インターフェースの段階",
      growth: "成長",
      place: "場所",
      seasonal: "季節に合わせた世話",
      rooms: "部屋",
      pets: "ペット",
      naming: "植物の名前のスタイル",
      reminders: "リマインダー",
    },
    noneChosen: "未選択",
    notSet: "未設定",
    noneYet: "まだありません",
    noPets: "ペットなし",
    toxicityOn: "毒性の警告オン",
    remindersFrom: "{time} から {channels}",
    remindersOff: "オフ",
    enter: "サンクチュアリに入る",
    activating: "有効化中…",
    tryAgain: "もう一度試す",
  },
  save: {
    errors: {
      zones:
        "場所を保存できませんでした。保存済みの場所が重複して追加されることはありません。もう一度お試しください。",
      reminders:
        "場所は保存されましたが、リマインダーの設定は保存できませんでした。もう一度試して完了してください。",
      profile:
        "場所とリマインダーは保存されましたが、サンクチュアリの設定は保存できませんでした。もう一度試して完了してください。",
      interrupted: "有効化が中断されました。もう一度お試しください。",
    },
  },
  sanctuary: {
    suggest: {
      botanical: {
        1: "{place} コンサバトリー",
        2: "{zone} の植物標本館",
        3: "ホルトゥス {place}",
        4: "{place} ボタニカルルーム",
      },
      playful: {
        1: "{zone} ジャングル",
        2: "{place} プラントパーティー",
        3: "緑あふれる {place}",
        4: "ハッピー {zone}",
      },
      hybrid: {
        1: "{place} のコンサバトリー",
        2: "{zone} のサンクチュアリ",
        3: "{place} の木立",
        4: "{place} ガーデンルーム",
      },
      generic: {
        1: "{zone} のサンクチュアリ",
        2: "わが家のコンサバトリー",
        3: "常緑の部屋",
        4: "ガラスの家",
      },
    },
  },
} satisfies Translation<typeof english>;
